// Plays the levels the way a person might: the playtester (Playtester.h) takes every level on
// every difficulty with a number of seeds, three tries a level, and prints what it met: the
// share of levels finished, the deaths, the time and the health lost per level.
//
//   varrok-playtest [--levels LIST] [--difficulties LIST] [--seeds N] [--tries N] [--out FILE]
//                   [--runs]
//
// LIST is numbers and ranges, "1-8" or "1,2,7" (default: levels 1-8, difficulties 0-2); N
// seeds are 1 to N (default 10). --out writes the table as a Markdown page (docs/playtest.md
// is one); --runs prints a line for every try. Run it in the game's data directory with a display, as the bot is. A try still
// going after ten minutes counts as given up: a person would have pressed PageDown long before.
#include "Playtester.h"

#include "app/ProgramRun.h"
#include "app/FlowState.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/Resources.h"
#include "audio/AudioSettings.h"
#include "audio/WeakSound.h"
#include "world/World.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each difficulty, level and seed is played try by try until one try finishes; every try comes
// back as a small result that is added to the sums for its difficulty and level, and these are
// printed as a table once all the play is done. The sums are found by position in the chosen
// lists, not by level or difficulty number. While levels run, std::cout and std::cerr are
// diverted, so the program's own lines go through C stdio. The limit here is 36000 frames, ten
// minutes at 60 frames a second.
constexpr int giveUpFrames = 60 * 60 * 10;
// Indexed by the difficulty number itself, so the bounds 0 and 2 passed to numberList in main must
// match the entries here.
const char* const difficultyNames[] = {"Puppies", "Nerves of steel", "One man army"};

// Returns the exit status 2, so main can report a wrong option and leave in one statement.
int usage(const std::string& problem)
{
    std::fprintf(stderr,
                 "varrok-playtest: %s\nusage: varrok-playtest [--levels LIST] [--difficulties LIST] [--seeds N] "
                 "[--tries N] [--out FILE] [--runs]\n",
                 problem.c_str());
    return 2;
}

// "1-8" or "1,2,7"; empty when it cannot be read or leaves [lowest, highest].
std::vector<int> numberList(const std::string& text, int lowest, int highest)
{
    std::vector<int> numbers;
    std::istringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        int from = 0, to = 0;
        char dash = 0;
        std::istringstream range(part);
        if (!(range >> from))
            return {};
        to = from;
        // A lone number leaves nothing to read here and keeps to equal to from. "1-8" reads 1, the
        // dash and 8; "3x" and "1-" make the whole list empty.
        if (range >> dash && !(dash == '-' && range >> to))
            return {};
        // Checked before the range is expanded. As from must not exceed to, testing one end
        // against each bound covers every number between.
        if (from < lowest || to > highest || from > to)
            return {};
        // Order and repeats are kept: "2,1,1" gives three entries, and so three table rows, each
        // played in full.
        for (int n = from; n <= to; ++n)
            numbers.push_back(n);
    }
    return numbers;
}

// With both flags false, the try ended by itself without the level completed.
struct Try {
    bool finished = false;
    bool gaveUp = false;
    int frames = 0;
    float healthLost = 0;  // what he had and lost, a death's last blow counted only down to 0
};

// Plays one try from a fresh level and a fresh playtester, both made from the same seed, so his
// drift and pending keys do not carry over from the try before.
Try playOnce(int level, int difficulty, std::uint32_t seed)
{
    FlowState flow;
    flow.showMenus = false;
    flow.level = level;
    flow.difficulty = difficulty;
    // This flag outlives a single run, so it is cleared before the level is built.
    bossKilled = false;
    LevelRun run(flow, seed);
    Playtester tester(seed);
    Try result;
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    float health = run.world().hero().health;
    while (outcome == LevelRun::Outcome::Running && static_cast<int>(run.frames()) < giveUpFrames) {
        outcome = run.step(tester.decide(run.world()));
        const float now = run.world().hero().health;
        // Only drops are added, so health won back does not cancel earlier losses: 100, 70, 90, 60
        // adds up to 60. A blow from 30 to -20 adds 30.
        if (now < health)
            result.healthLost += health - std::max(now, 0.0f);
        health = now;
    }
    result.frames = static_cast<int>(run.frames());
    result.finished = outcome == LevelRun::Outcome::Completed;
    // The loop stops with the outcome still Running only when the frame limit is reached.
    result.gaveUp = outcome == LevelRun::Outcome::Running;
    run.tearDown();
    return result;
}

// Sums for one level on one difficulty. A seed adds at most one to finished, and tries is finished
// plus deaths: a seed that gets through on its third try adds 1, 2 deaths and 3 tries.
struct Tally {
    int seeds = 0;
    int finished = 0;
    int deaths = 0;  // tries that ended without the level finished, given up ones included
    int tries = 0;
    // Summed over finishing tries only, while healthLost covers every try; the two averages
    // therefore have different divisors.
    double finishSeconds = 0;
    double healthLost = 0;
};

std::string table(const std::vector<int>& levels, const std::vector<int>& difficulties,
                  const std::vector<std::vector<Tally>>& tallies, int tries)
{
    std::ostringstream out;
    char line[200];
    for (std::size_t d = 0; d < difficulties.size(); ++d) {
        out << "\n**" << difficultyNames[difficulties[d]] << "** (difficulty " << difficulties[d] << ")\n\n";
        out << "| level | finished | deaths per seed | time to finish (s) | health lost per try |\n";
        out << "|---|---|---|---|---|\n";
        for (std::size_t l = 0; l < levels.size(); ++l) {
            // With levels 3 and 5 chosen, level 5 is at l = 1.
            const Tally& t = tallies[d][l];
            // Adding 0.5 before the cast rounds to the nearest second: 250 seconds over 4 finishes
            // is 62.5, shown as 63. With no finish there is nothing to divide by, and a dash
            // stands instead.
            const std::string time =
                t.finished > 0 ? std::to_string(static_cast<int>(t.finishSeconds / t.finished + 0.5)) : "-";
            std::snprintf(line, sizeof line, "| %d | %d of %d | %.1f | %s | %.0f |\n", levels[l], t.finished, t.seeds,
                          t.seeds > 0 ? static_cast<double>(t.deaths) / t.seeds : 0.0, time.c_str(),
                          t.tries > 0 ? t.healthLost / t.tries : 0.0);
            out << line;
        }
    }
    out << "\nA level counts as finished when one of its " << tries
        << " tries ends at the exit (on level 7: with the DarkGuild dead);\n"
        << "time is that try's, in seconds of play. Deaths are the tries that ended otherwise, per seed;\n"
        << "health lost is what the hero had and lost (a death's last blow only down to 0), per try.\n";
    return out.str();
}

// The table with what it measures and how to measure it again.
std::string page(const std::string& table, int seeds)
{
    // The defaults, as playOnce gives its playtester no limits of its own. If it did, the page
    // would have to be given the same ones.
    const HumanLimits limits;
    std::ostringstream out;
    out << "# How hard the levels are for a person\n\n"
        << "The bot (tools/bot) finishes every level but plays far better than a person. The playtester\n"
        << "keeps its judgement and gives it a person's limits: it acts " << limits.reactionFrames
        << " frames (" << limits.reactionFrames * 1000 / 60 << " ms) after it sees,\n"
        << "so where it goes, whether it jumps and whether it fires follow what it saw then; its aim\n"
        << "follows its target but drifts about " << limits.aimWander << " degrees with a shake of "
        << limits.aimTremor << " on top;\n"
        << "a jump reaches the keys up to " << limits.jumpLateness << " frames late; it stops for "
        << limits.pauseShortest << " to " << limits.pauseLongest << " frames at the edge\n"
        << "of every gap before it goes on. "
        << "It plays every level on each difficulty with " << seeds << " seeds and three tries a level\n"
        << "(a try still going after ten minutes counts as given up).\n\n"
        << "Made by `varrok-playtest --out docs/playtest.md`, run in the game's data directory under a\n"
        << "display (`cd build/release/game && xvfb-run -a ../tools/bot/varrok-playtest --out "
           "../../../docs/playtest.md`);\n"
        << "it takes a few minutes. `--levels`, `--difficulties` and `--seeds` play a part of it, `--runs`\n"
        << "prints every try.\n"
        << table;
    return out.str();
}

}  // namespace

int main(int argc, char** argv)
{
    // The defaults go through the same parser; a list given as an option replaces them.
    std::vector<int> levels = numberList("1-8", 1, 8);
    std::vector<int> difficulties = numberList("0-2", 0, 2);
    int seeds = 10;
    int tries = 3;
    std::string out;
    bool runs = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--runs") {
            runs = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--levels")
            levels = numberList(value, 1, 8);
        else if (option == "--difficulties")
            difficulties = numberList(value, 0, 2);
        else if (option == "--seeds")
            seeds = std::atoi(value.c_str());
        else if (option == "--tries")
            tries = std::atoi(value.c_str());
        else if (option == "--out")
            out = value;
        else
            return usage("unknown option " + option);
    }
    // Catches unreadable lists, which come back empty, and counts that are not numbers, which atoi
    // turns into 0.
    if (levels.empty() || difficulties.empty() || seeds <= 0 || tries <= 0)
        return usage("levels 1 to 8, difficulties 0 to 2, and at least one seed and one try");

    // The game's chatter is of no use here.
    std::ostringstream chatter;
    // The old buffers are kept because chatter is destroyed when main returns; both ways out from
    // here put them back first.
    std::streambuf* savedOut = std::cout.rdbuf(chatter.rdbuf());
    std::streambuf* savedErr = std::cerr.rdbuf(chatter.rdbuf());
    silenceSound();
    std::vector<std::vector<Tally>> tallies(difficulties.size(), std::vector<Tally>(levels.size()));
    // Counts seeds, not tries, since the tries a seed needs are not known beforehand: 3
    // difficulties, 8 levels and 10 seeds make 240.
    const int total = static_cast<int>(difficulties.size() * levels.size()) * seeds;
    int done = 0;
    ProgramRun run(ProgramRun::Display::None);
    try {
        for (std::size_t d = 0; d < difficulties.size(); ++d)
            for (std::size_t l = 0; l < levels.size(); ++l) {
                Tally& tally = tallies[d][l];
                for (int seed = 1; seed <= seeds; ++seed) {
                    ++tally.seeds;
                    for (int attempt = 1; attempt <= tries; ++attempt) {
                        // The carriage return rewrites one line on stderr, leaving stdout to the
                        // table and the --runs lines.
                        std::fprintf(stderr, "\rplaytest: difficulty %d, level %d, seed %d, try %d (%d of %d levels played)  ",
                                     difficulties[d], levels[l], seed, attempt, done, total);
                        // Seed 2, try 3 plays with 203. Up to 100 tries a seed, no two tries of a
                        // level share a number; each level and difficulty gets the same set.
                        const std::uint32_t runSeed = static_cast<std::uint32_t>(seed * 100 + attempt);
                        const Try result = playOnce(levels[l], difficulties[d], runSeed);
                        ++tally.tries;
                        tally.healthLost += result.healthLost;
                        if (runs)
                            std::fprintf(stdout, "difficulty %d level %d seed %d try %d: %s after %d frames, health lost %.0f\n",
                                         difficulties[d], levels[l], seed, attempt,
                                         result.finished ? "finished" : (result.gaveUp ? "gave up" : "died"),
                                         result.frames, result.healthLost);
                        if (result.finished) {
                            ++tally.finished;
                            tally.finishSeconds += result.frames / 60.0;
                            // The remaining tries are not played, so they count neither as tries
                            // nor as deaths.
                            break;
                        }
                        ++tally.deaths;
                    }
                    ++done;
                }
            }
    } catch (const std::exception& error) {
        std::cout.rdbuf(savedOut);
        std::cerr.rdbuf(savedErr);
        std::fprintf(stderr, "\nvarrok-playtest: %s\n", error.what());
        return 1;
    }
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    // The empty string padded to 40 columns blanks out what is left of the longer progress line.
    std::fprintf(stderr, "\rplaytest: %d of %d levels played%40s\n", done, total, "");

    const std::string text = table(levels, difficulties, tallies, tries);
    std::fputs(text.c_str(), stdout);
    if (!out.empty()) {
        std::ofstream file(out);
        file << page(text, seeds);
        // A file that could not be opened leaves the stream failed and the write without effect,
        // so this one test covers that too. The table is already on stdout by then.
        if (!file) {
            std::fprintf(stderr, "varrok-playtest: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
