// Reading the files the game is given (levels, the save, pictures, sounds, replays) only when
// they are plain files of a sensible size: a FIFO would hold the game at its first read for
// good, a device or a huge file would be read for ever. The checks are made on the opened file
// itself, before anything is read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// What a path names, for messages: "a FIFO", "a directory", "a device", "a socket".
std::string fileKind(unsigned mode);

// The whole file, or nothing with the reason in `problem`, worded to follow the file's name:
// "does not exist", "cannot be read: Permission denied", "is a FIFO, not a file", "is larger
// than any level (N bytes)" (`what` names the kind of file).
std::optional<std::string> readInputFile(const std::string& path, std::uintmax_t largest, const char* what,
                                         std::string& problem);

// The same checks for a file another reader opens by its name; true when it may be read.
bool checkInputFile(const std::string& path, std::uintmax_t largest, const char* what, std::string& problem);

// The file opened for reading in binary as a stdio stream, after the same checks; null with the
// reason in `problem`.
std::FILE* openInputFile(const std::string& path, std::uintmax_t largest, const char* what, std::string& problem);
