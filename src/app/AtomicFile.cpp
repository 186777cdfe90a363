/*
 * Replaces a file by writing a temporary beside it and renaming that over the old one, so a reader
 * finds either the old content or the new. Links are resolved first, because a rename would
 * replace the link itself. The temporary's name has a fixed mark and length, by which
 * removeUnfinishedWrites() later recognises leftovers.
 */
#include "app/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view unfinishedMark = ".writing-";
constexpr std::size_t randomLetters = 6;  // mkstemp's

// The directory part of a path, for syncing the rename; "." for a bare file name.
std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // A slash at the start, as in "/save", means the root directory, where cutting before the
    // slash would leave an empty path.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions a plain new file would get, or those of the file being replaced.
mode_t permissionsFor(const std::string& path)
{
    struct stat existing;
    if (stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    // The mask can only be read by setting a new one, so the second call puts it back. A mask of
    // 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        // write() may take only part of the text, so the loop drops what was written and goes on
        // with the rest; an interrupted call is simply repeated.
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string throughLinks(const std::string& path)
{
    std::string file = path;
    // The limit ends a loop of links, and the path then comes back as it was given.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status;
        if (lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return file;
        // The spare byte shows a cut-off target: if the buffer is filled completely, the link may
        // have grown since lstat().
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(file.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return file;
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the link's own directory: "/a/save" leading to "b/save"
        // gives "/a/b/save".
        file = target.front() == '/' ? target : directoryOf(file) + "/" + target;
    }
    return path;
}

bool isUnfinishedWrite(std::string_view name)
{
    const std::size_t mark = name.rfind(unfinishedMark);
    // "save.writing-aB3xY9" has its mark at 4, and 4 + 9 + 6 is its full length of 19. A name that
    // begins with the mark is refused.
    if (mark == std::string_view::npos || mark == 0 || name.size() != mark + unfinishedMark.size() + randomLetters)
        return false;
    for (const char c : name.substr(mark + unfinishedMark.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

std::vector<std::string> removeUnfinishedWrites(const std::filesystem::path& directory)
{
    namespace fs = std::filesystem;
    std::vector<std::string> removed;
    std::error_code error;
    const auto before = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        if (isUnfinishedWrite(name) && entry->is_regular_file(ignored) && !entry->is_symlink(ignored) &&
            entry->last_write_time(ignored) < before && fs::remove(entry->path(), ignored))
            removed.push_back(name);
    }
    return removed;
}

bool writeFileAtomically(const std::string& named, std::string_view text)
{
    const std::string path = throughLinks(named);
    std::string temporary = path + std::string(unfinishedMark) + std::string(randomLetters, 'X');
    // mkstemp() replaces the X letters in place and creates the file for its owner alone, hence
    // the fchmod() that follows.
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // A failed close is the last chance to hear of a write that never reached the disk.
    bool written = fchmod(fd, permissionsFor(path)) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    // close() stands on the left so that it runs even after an earlier step failed.
    written = close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int reason = errno;  // what the caller reports, not the clean-up's
        unlink(temporary.c_str());
        errno = reason;
        return false;
    }
    // The rename itself is only safe once the directory entry is on the disk too.
    const int directory = open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place here, so a failure to sync the directory does not change
    // the result.
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return true;
}
