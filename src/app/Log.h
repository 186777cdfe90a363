// The game's log: standard output, standard error and the media library's error
// stream all land in "log.txt" for as long as the Log lives.
#pragma once

#include <fstream>
#include <ostream>
#include <streambuf>

class Log {
public:
    Log();   // ends the process with status 1 if "log.txt" cannot be created
    ~Log();  // writes "Log ended." and undoes the redirection

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

private:
    std::streambuf* savedOut_;
    std::streambuf* savedErr_;
    std::streambuf* savedLibraryErr_;  // sf::err(), which writes to C stderr, not std::cerr
    std::ofstream* file_;              // owned
};

// A stream without a buffer: always in its bad state, so debug lines cost only the formatting.
class DebugStream : public std::ostream {
public:
    DebugStream() : std::ostream(nullptr) {}
};

static DebugStream CDBG;
