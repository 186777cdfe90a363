#include "app/Installation.h"

#include "app/InputFile.h"
#include "app/Translate.h"

#include <sys/stat.h>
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
    problem = _("no directory for the game's files: set HOME or XDG_DATA_HOME to an absolute path");
    return std::nullopt;
}

namespace {

// Why a link cannot stand for a directory, or nothing when it leads somewhere (or is no link).
std::optional<std::string> brokenLink(const fs::path& place)
{
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(place, error)))
        return std::nullopt;
    (void)fs::status(place, error);  // only its error: where the link leads
    if (error == std::errc::too_many_symbolic_link_levels)
        return formatted(_("%s is a link in a loop"), place.string());
    if (error == std::errc::no_such_file_or_directory)
        return formatted(_("%s is a link to %s, which does not exist"), place.string(),
                         fs::read_symlink(place, error).string());
    return std::nullopt;
}

}  // namespace

bool prepareUserDirectory(const fs::path& directory, std::string& problem)
{
    const std::string cannot = formatted(_("cannot write the game's files in %s: "), directory.string());
    std::error_code error;
    // The directories to make, outermost first; the walk stops at the first one there is.
    std::vector<fs::path> missing;
    for (fs::path place = directory; !place.empty(); place = place.parent_path()) {
        const fs::file_status status = fs::status(place, error);
        if (fs::is_directory(status))
            break;
        if (const std::optional<std::string> link = brokenLink(place)) {
            problem = cannot + *link;
            return false;
        }
        if (fs::exists(status)) {
            problem = cannot + formatted(_("%s is not a directory"), place.string());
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
    // The log is the first file written: a directory in its place would stop the game later,
    // with a message of its own and no word of where.
    const fs::path log = directory / "log.txt";
    if (const std::optional<std::string> link = brokenLink(log)) {
        problem = cannot + *link;
        return false;
    }
    struct stat logStatus;
    if (stat(log.c_str(), &logStatus) == 0 && !S_ISREG(logStatus.st_mode)) {
        // TRANSLATORS: a file's path, and what lies there instead of a file ("a directory", "a device"...).
        problem = cannot + formatted(_("%s is %s"), log.string(), _(fileKind(logStatus.st_mode).c_str()));
        return false;
    }
    return true;
}
