// Collects what the code under test writes to a standard stream, for as long as it lives.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class CapturedStream {
public:
    explicit CapturedStream(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(text_.rdbuf())) {}
    ~CapturedStream() { stream_.rdbuf(saved_); }

    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::string text() const { return text_.str(); }

private:
    std::ostream& stream_;
    std::ostringstream text_;
    std::streambuf* saved_;
};

// What the loaders and the map log to standard output, and the warnings on standard error.
struct CapturedOutput : CapturedStream {
    CapturedOutput() : CapturedStream(std::cout) {}
};
struct CapturedErrors : CapturedStream {
    CapturedErrors() : CapturedStream(std::cerr) {}
};
