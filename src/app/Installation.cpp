#include "app/Installation.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

fs::path installedDataDirectory(const fs::path& executable, const fs::path& relative)
{
    if (executable.empty() || relative.empty())
        return {};
    const fs::path directory = (executable.parent_path() / relative).lexically_normal();
    std::error_code error;
    return fs::is_directory(directory, error) ? directory : fs::path();
}

fs::path runningExecutable()
{
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable;
}

std::optional<fs::path> userDirectory(const char* xdgDataHome, const char* home, std::string& problem)
{
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return (fs::path(xdgDataHome) / "varrok").lexically_normal();
    if (home && fs::path(home).is_absolute())
        return (fs::path(home) / ".local/share/varrok").lexically_normal();
    problem = "no directory for the game's files: set HOME or XDG_DATA_HOME to an absolute path";
    return std::nullopt;
}

bool prepareUserDirectory(const fs::path& directory, std::string& problem)
{
    const std::string cannot = "cannot write the game's files in " + directory.string() + ": ";
    std::error_code error;
    // The directories to make, outermost first; the walk stops at the first one there is.
    std::vector<fs::path> missing;
    for (fs::path place = directory; !place.empty(); place = place.parent_path()) {
        const fs::file_status status = fs::status(place, error);
        if (fs::is_directory(status))
            break;
        if (fs::exists(status)) {
            problem = cannot + place.string() + " is not a directory";
            return false;
        }
        missing.insert(missing.begin(), place);
        if (place == place.parent_path())
            break;
    }
    auto undo = [&](std::size_t made) {
        std::error_code ignored;
        while (made > 0)
            fs::remove(missing[--made], ignored);
    };
    for (std::size_t i = 0; i < missing.size(); ++i)
        if (!fs::create_directory(missing[i], error) && error) {
            undo(i);
            problem = cannot + error.message();
            return false;
        }
    if (access(directory.c_str(), W_OK | X_OK) != 0) {
        const int reason = errno;
        undo(missing.size());
        problem = cannot + std::strerror(reason);
        return false;
    }
    return true;
}
