/*
 * Three entry points share openChecked(), which returns a descriptor that has passed the tests, or
 * -1. readInputFile() reads that same descriptor to the end, openInputFile() hands it to a stream,
 * and checkInputFile() closes it and keeps just the verdict. On failure the reason is in `problem`
 * and no descriptor stays open.
 */
#include "app/InputFile.h"

#include "app/Translate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string unreadable(int error)
{
    return error == ENOENT ? "does not exist" : std::string("cannot be read: ") + std::strerror(error);
}

// Opened without waiting for a writer, so that a FIFO is seen for what it is rather than
// blocking the open; -1 with the reason in `problem` when the file may not be read.
int openChecked(const std::string& path, std::uintmax_t largest, const char* what, std::string& problem,
                struct stat& status)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = unreadable(errno);
        return -1;
    }
    if (fstat(fd, &status) != 0) {
        // Read before close(), which may change errno.
        problem = unreadable(errno);
        close(fd);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = "is " + fileKind(status.st_mode) + ", not a file";
        close(fd);
        return -1;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > largest) {
        problem = std::string("is larger than any ") + what + " (" + std::to_string(status.st_size) + " bytes)";
        close(fd);
        return -1;
    }
    // Reads of a plain file never wait; the flag only mattered for the open.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

// A plain file would get the last answer too, so callers test S_ISREG first. The words come back
// untranslated: prepareUserDirectory() translates them, openChecked() uses them as they are.
std::string fileKind(unsigned mode)
{
    if (S_ISDIR(mode))
        return N_("a directory");
    if (S_ISFIFO(mode))
        return N_("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return N_("a device");
    if (S_ISSOCK(mode))
        return N_("a socket");
    return N_("not a plain file");
}

std::optional<std::string> readInputFile(const std::string& path, std::uintmax_t largest, const char* what,
                                         std::string& problem)
{
    struct stat status;
    const int fd = openChecked(path, largest, what, problem, status);
    if (fd < 0)
        return std::nullopt;
    // A file that grows while it is read is still held to the bound.
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    // `have` counts the bytes read, text.size() the room for them. A full buffer grows, but to no
    // more than one byte past the bound, which is enough to prove a file too large. With a bound
    // of 1000, a file of 100 bytes fills the buffer, which grows to 1001; the next read gives 0
    // and ends the loop.
    std::size_t have = 0;
    for (;;) {
        if (have == text.size()) {
            if (text.size() > largest)
                break;
            text.resize(std::min<std::uintmax_t>(largest + 1, text.size() + (1 << 16)));
        }
        const ssize_t got = read(fd, text.data() + have, text.size() - have);
        // A signal cut the read short before any byte came; it is simply tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = unreadable(errno);
            close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    close(fd);
    if (have > largest) {
        problem = std::string("is larger than any ") + what + " (it grew while it was read)";
        return std::nullopt;
    }
    text.resize(have);
    return text;
}

bool checkInputFile(const std::string& path, std::uintmax_t largest, const char* what, std::string& problem)
{
    struct stat status;
    const int fd = openChecked(path, largest, what, problem, status);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

std::FILE* openInputFile(const std::string& path, std::uintmax_t largest, const char* what, std::string& problem)
{
    struct stat status;
    const int fd = openChecked(path, largest, what, problem, status);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and fclose() closes both; when fdopen() fails it
    // is still ours to close.
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        problem = unreadable(errno);
        close(fd);
    }
    return file;
}
