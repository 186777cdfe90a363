// The asset tool: writes every file the game loads into its data directory, rebuilding
// only the files whose recipe (the tool sources they come from and their parameters)
// changed since the last run.
//
//   assetgen --out DIR --sources DIR --manifest FILE --stamps FILE [--sheets DIR]
//            [--icons DIR] [--catalogs DIR --languages LANG,...] [--jobs N] [--force]
//            [--only TEXT] [--list] [--labels]
//
// With catalogs, the pictures and recordings with words in them are made once more for every
// language, from its catalog.

#include "ContactSheet.h"
#include "Recipe.h"
#include "Words.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

// Lists the recipes for the game's files, finds the ones whose result is out of date, and makes
// those on several threads. A recipe's key is a hash of its path, its parameters and the contents
// of its sources; the stamps file keeps the key each output was last made with. A run first checks
// the recipes against the manifest, then plans the stale jobs, runs them, draws the contact sheets
// and writes the stamps back. The workers share the job counter, the stamps and the failure list,
// and they are joined before the main thread reads the results.
const std::vector<std::string> pictureCore = {"Canvas.cpp", "Canvas.h", "Noise.h"};
const std::vector<std::string> soundCore = {"Sound.cpp", "Sound.h", "Noise.h", "Loudness.cpp", "Loudness.h"};

// Takes `own` by value, so the caller's list stays as it was. The core names go after it: one file
// of its own with pictureCore gives a list of four.
std::vector<std::string> withCore(const std::vector<std::string>& core, std::vector<std::string> own)
{
    own.insert(own.end(), core.begin(), core.end());
    return own;
}

namespace {

// Atomic because it may be read from worker threads; runTool sets it before it starts any.
std::atomic<bool> layoutWanted{false};
std::mutex layoutLock;

}  // namespace

void reportLayout(const std::string& line)
{
    if (!layoutWanted)
        return;
    std::lock_guard<std::mutex> guard(layoutLock);
    std::cout << "assetgen: label " << line << '\n';
}

namespace {

// Bump to force every output to be remade (a change of the stamp scheme itself).
constexpr const char* stampScheme = "assetgen-1";

// Hashes byte by byte, relying on unsigned 64-bit arithmetic wrapping round. Empty text gives back
// `h` unchanged. Changing anything here changes every key, and so remakes every file.
std::uint64_t fnv(const std::string& text, std::uint64_t h = 1469598103934665603ULL)
{
    // Read as unsigned char: a negative char would be widened with its high bits set and change
    // the hash on platforms where char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// Lower case without leading zeros, so 255 becomes "ff". The result holds no white space, which
// readStamps depends on.
std::string hex(std::uint64_t v)
{
    std::ostringstream out;
    out << std::hex << v;
    return out.str();
}

// Reads in binary, so the hashes cover the exact bytes on disk. A file that cannot be opened
// throws.
std::string readText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Options {
    fs::path out, sources, manifest, stamps, sheets;
    fs::path icons;  // the desktop's icons are made only when given a folder
    fs::path catalogs;
    std::vector<std::string> languages;  // besides English
    // hardware_concurrency may return 0 when the number is unknown; there is then still one
    // worker.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool force = false;
    bool list = false;    // name every file made
    bool labels = false;  // report where the words on the pictures made lie
    std::string only;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves `i` on to the value, so that the loop does not take it for an option: for "--out
        // data" at 1 and 2 it returns argv[2], and the loop goes on at 3. What follows is taken as
        // it stands, even if it starts with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::runtime_error(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--out")
            options.out = value();
        else if (arg == "--sources")
            options.sources = value();
        else if (arg == "--manifest")
            options.manifest = value();
        else if (arg == "--stamps")
            options.stamps = value();
        else if (arg == "--sheets")
            options.sheets = value();
        else if (arg == "--icons")
            options.icons = value();
        else if (arg == "--catalogs")
            options.catalogs = value();
        else if (arg == "--languages") {
            // Empty parts are dropped, so "de,,fr" gives two languages. Giving the option again
            // adds to the list.
            std::istringstream list(value());
            for (std::string language; std::getline(list, language, ',');)
                if (!language.empty())
                    options.languages.push_back(language);
        }
        else if (arg == "--jobs")
            options.jobs = static_cast<unsigned>(std::max(1, std::stoi(value())));
        else if (arg == "--force")
            options.force = true;
        else if (arg == "--only")
            options.only = value();
        else if (arg == "--list")
            options.list = true;
        else if (arg == "--labels")
            options.labels = true;
        else
            throw std::runtime_error("unknown argument " + arg);
    }
    if (options.out.empty() || options.sources.empty() || options.manifest.empty() || options.stamps.empty())
        throw std::runtime_error("usage: assetgen --out DIR --sources DIR --manifest FILE --stamps FILE [--sheets DIR]");
    return options;
}

// Each line is compared later as plain text, so it must match a recipe's path exactly, including
// the leading "./". Blank lines are skipped.
std::vector<std::string> readManifest(const fs::path& path)
{
    std::istringstream text(readText(path));
    std::vector<std::string> paths;
    std::string line;
    while (std::getline(text, line))
        if (!line.empty())
            paths.push_back(line);
    return paths;
}

// A file that cannot be opened gives an empty map, as on a first run, and every output then counts
// as stale. Fields are split at white space, so an output's name must not contain any.
std::map<std::string, std::string> readStamps(const fs::path& path)
{
    std::map<std::string, std::string> stamps;
    std::ifstream file(path);
    std::string key, output;
    while (file >> key >> output)
        stamps[output] = key;
    return stamps;
}

// Rewritten only when something changed, so what depends on it is not redone for nothing.
void writeStamps(const fs::path& path, const std::map<std::string, std::string>& stamps)
{
    // The map is sorted by output, so equal stamps give equal text whatever order the workers
    // finished in; the comparison below needs that.
    std::ostringstream text;
    for (const auto& [output, key] : stamps)
        text << key << ' ' << output << '\n';
    if (fs::exists(path) && readText(path) == text.str())
        return;
    // A bare file name has no parent, and there is no folder to create.
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    // Written beside the real file and renamed over it, so an interrupted write does not leave
    // half a list under the real name.
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream file(temporary);
        file << text.str();
    }
    fs::rename(temporary, path);
}

// Longest jobs first, so two workers finish together.
int weight(const Recipe& recipe)
{
    if (recipe.path.starts_with("./music/"))
        return 0;
    // Must be tested before "./sounds/" further down, or the cutscene recordings would match that
    // and sort later, with weight 3.
    if (recipe.path.starts_with("./sounds/cutscenes/"))
        return 1;
    if (recipe.path.starts_with("./images/screens/") || recipe.path.starts_with("./images/cutscenes/") ||
        recipe.path.starts_with("./images/backgrounds/"))
        return 2;
    if (recipe.path.starts_with("./sounds/"))
        return 3;
    return 4;
}

int runTool(const Options& options)
{
    const auto started = std::chrono::steady_clock::now();
    layoutWanted = options.labels;

    if (!options.languages.empty()) {
        if (options.catalogs.empty())
            throw std::runtime_error("--languages needs --catalogs");
        loadCatalogs(options.catalogs, options.languages);
    }

    Recipes recipes;
    addHeroRecipes(recipes);
    addActorRecipes(recipes);
    addBlockRecipes(recipes);
    addBackdropRecipes(recipes);
    addItemRecipes(recipes);
    addHudRecipes(recipes);
    addScreenRecipes(recipes);
    addCutsceneRecipes(recipes);
    addSpeechRecipes(recipes);
    addEffectRecipes(recipes);
    addMusicRecipes(recipes);
    addFontRecipes(recipes);
    Recipes icons;
    if (!options.icons.empty())
        addIconRecipes(icons);

    // The manifest and the recipes must name the same files, once each.
    const std::vector<std::string> manifest = readManifest(options.manifest);
    // As a set, so a path listed twice in the manifest counts once. Both directions are checked
    // before anything is made: a mismatch ends the run with the outputs untouched. Icons are not
    // part of this check.
    std::set<std::string> wanted(manifest.begin(), manifest.end());
    std::set<std::string> made;
    for (const Recipe& recipe : recipes) {
        if (!made.insert(recipe.path).second)
            throw std::runtime_error("two recipes make " + recipe.path);
        if (!wanted.count(recipe.path))
            throw std::runtime_error("a recipe makes " + recipe.path + ", which the manifest does not list");
    }
    for (const std::string& path : manifest)
        if (!made.count(path))
            throw std::runtime_error("no recipe makes " + path);

    std::map<std::string, std::string> sourceHashes;
    // Hashes each source once, though many recipes may share it. The reference stays good because
    // inserting into a std::map does not move its elements. There is no lock: it is called only
    // before the workers start and after they are joined.
    auto sourceHash = [&](const std::string& name) -> const std::string& {
        auto found = sourceHashes.find(name);
        if (found == sourceHashes.end())
            found = sourceHashes.emplace(name, hex(fnv(readText(options.sources / name)))).first;
        return found->second;
    };

    std::map<std::string, std::string> stamps = readStamps(options.stamps);
    // `recipe` points into `recipes` or `icons`, so neither may be changed once the planning has
    // begun.
    struct Job {
        const Recipe* recipe;
        std::string key;
        fs::path out;
    };
    std::vector<Job> jobs;
    auto plan = [&](const Recipes& set, const fs::path& folder) {
        for (const Recipe& recipe : set) {
            // The names go in along with the hashes, so renaming a source also makes the output
            // stale, even if its contents stay the same.
            std::string description = std::string(stampScheme) + '\n' + recipe.path + '\n' + recipe.params + '\n';
            for (const std::string& source : recipe.sources)
                description += source + ' ' + sourceHash(source) + '\n';
            const std::string key = hex(fnv(description));
            const fs::path out = folder / recipe.path;
            // --only matches any part of the path. A stale file it leaves out keeps its old stamp
            // and is still stale on the next full run.
            const bool selected = options.only.empty() || recipe.path.find(options.only) != std::string::npos;
            const bool stale = options.force || !fs::exists(out) || stamps[recipe.path] != key;
            if (selected && stale)
                jobs.push_back({&recipe, key, out});
        }
    };
    plan(recipes, options.out);
    plan(icons, options.icons);
    // Stable, so jobs of equal weight stay in the order of their recipes.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return weight(*a.recipe) < weight(*b.recipe); });

    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::vector<std::string> failures;
    auto worker = [&] {
        // Each `next++` hands an index to one worker only. With three jobs the workers get 0, 1
        // and 2 between them, and whoever draws 3 or more stops.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            const fs::path& out = job.out;
            // The recipe writes under another name, and the file takes its real name only once it
            // is complete. A failed recipe leaves the previous output in place.
            const fs::path temporary = out.string() + ".part";
            try {
                fs::create_directories(out.parent_path());
                job.recipe->make(temporary);
                fs::rename(temporary, out);
                // Taken only after the slow work, so that workers do not wait for each other while
                // making files. It guards the stamps and the printing.
                std::lock_guard<std::mutex> guard(lock);
                stamps[job.recipe->path] = job.key;
                if (options.list)
                    std::cout << "assetgen: made " << job.recipe->path << '\n';
            } catch (const std::exception& error) {
                std::error_code ignored;
                fs::remove(temporary, ignored);
                std::lock_guard<std::mutex> guard(lock);
                failures.push_back(job.recipe->path + ": " + error.what());
                // Without a stamp the file is stale on the next run, even if an older copy of it
                // still exists.
                stamps.erase(job.recipe->path);
            }
        }
    };
    std::vector<std::thread> workers;
    // No more threads than jobs: 8 allowed and 3 stale files start 3. With nothing to do, one
    // starts and ends at once.
    for (unsigned i = 0; i < std::min<std::size_t>(options.jobs, std::max<std::size_t>(1, jobs.size())); ++i)
        workers.emplace_back(worker);
    // From here on the stamps and failures are read without the lock, so every worker must have
    // ended.
    for (std::thread& t : workers)
        t.join();
    // A contact sheet is redrawn when any of its pictures or the sheet's own code changed.
    if (!options.sheets.empty() && failures.empty()) {
        std::map<std::string, std::vector<std::string>> families;
        for (const Recipe& recipe : recipes)
            if (!recipe.family.empty())
                families[recipe.family].push_back(recipe.path);
        const std::string sheetCode = sourceHash("ContactSheet.cpp") + sourceHash("ContactSheet.h");
        for (const auto& [family, paths] : families) {
            // The pictures' keys stand in for their contents, so no picture has to be read to see
            // whether the sheet is out of date. Their order counts too.
            std::string description = sheetCode;
            for (const std::string& path : paths)
                description += stamps[path];
            const std::string key = hex(fnv(description));
            const fs::path sheet = options.sheets / (family + ".png");
            if (stamps["sheet:" + family] != key || !fs::exists(sheet)) {
                writeContactSheet(sheet, family, options.out, paths);
                // The "sheet:" prefix keeps these entries apart from the outputs, whose keys are
                // stored under their paths.
                stamps["sheet:" + family] = key;
            }
        }
    }
    writeStamps(options.stamps, stamps);

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const std::string& failure : failures)
        std::cerr << "assetgen: " << failure << '\n';
    // Files already up to date or left out by --only count in the total but not as made: 10 jobs
    // with 2 failures out of 300 recipes print "8 of 300".
    std::cout << "assetgen: " << (jobs.size() - failures.size()) << " of " << recipes.size() + icons.size() << " files made, "
              << failures.size() << " failed, " << seconds << " s\n";
    return failures.empty() ? 0 : 1;
}

}  // namespace

// Bad arguments, a mismatched manifest and an unreadable source all arrive here as exceptions and
// exit with 1, as do failed recipes through runTool's result.
int main(int argc, char** argv)
{
    try {
        return runTool(parse(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "assetgen: " << error.what() << '\n';
        return 1;
    }
}
