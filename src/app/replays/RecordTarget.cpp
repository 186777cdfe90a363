/*
 * Lists the paths that the game uses for itself and tells which of them, if any, a given path
 * leads to. Both sides are resolved through links before they are compared. A folder then matches
 * whatever lies below it, and a single file matches by path or by its device and inode numbers.
 */
#include "app/replays/RecordTarget.h"

#include "app/DataFiles.h"
#include "app/LevelTable.h"
#include "app/SaveGame.h"
#include "app/SettingsFile.h"
#include "app/editor/Editor.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// The data folders whose every file the game reads.
const struct {
    const char* folder;
    const char* what;
} dataFolders[] = {
    {"images", "one of the game's pictures"},
    {"sounds", "one of the game's sounds"},
    {"music", "one of the game's music tracks"},
    {"fonts", "the game's font"},
};

// The path as the file system finds it, links followed as far as they lead to something.
fs::path resolved(const fs::path& path)
{
    // When the links cannot be resolved, the absolute path tidied as plain text has to do.
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    const fs::path real = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : real;
}

// Compares whole path components, so "/data/images2" is not within "/data/images". A folder counts
// as within itself.
bool within(const fs::path& path, const fs::path& folder)
{
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// A hard link has a name of its own; only the file's number tells.
bool sameFile(const fs::path& a, const fs::path& b)
{
    // A file that does not exist yet fails stat and gives false, so it can match by its path only.
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace

std::vector<GameFile> gameFiles()
{
    std::vector<GameFile> files = {
        {saveFileName, "the saved game"},
        {"log.txt", "the game's log"},
        {"profiler.txt", "the game's report of where the time went"},
    };
    // Without a settings path there is no such file to guard, and the list goes on without it.
    if (const std::optional<fs::path> settings = settingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")))
        files.push_back({*settings, "the game's settings"});
    for (int difficulty = 0; difficulty <= 2; ++difficulty)
        files.push_back({completionMarker(difficulty).file, "the game's mark of a game finished"});
    auto addLevel = [&](int number, bool credits, const std::string& name) {
        // Each level adds two entries, the level in the data directory and the name the editor
        // saves it under.
        const std::string level = levelFileName(number, credits);
        files.push_back({dataFile(level), "the game's " + name});
        files.push_back({editorSaveName(level), "the editor's save of " + name});
    };
    addLevel(0, true, "credits level");
    // Stops at the first number the level table does not know, so the levels must be numbered from
    // 1 without a gap.
    for (int number = 1; findLevel(number); ++number)
        addLevel(number, false, "level " + std::to_string(number));
    for (const auto& data : dataFolders)
        files.push_back({dataFile(data.folder), data.what, true});
    return files;
}

std::optional<std::string> gameFileAt(const std::string& path, const std::vector<GameFile>& files)
{
    const fs::path target = resolved(path);
    // The first match decides, so the order of the list settles which description is given.
    for (const GameFile& file : files) {
        const fs::path own = resolved(file.path);
        if (file.folder ? within(target, own) : target == own || sameFile(target, own))
            return file.what;
    }
    return std::nullopt;
}
