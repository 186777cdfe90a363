// levelc SOURCE OUTPUT: compiles one level source into a level file. On bad input it names
// the file, line and column, leaves no level file behind and fails.
// levelc --decompile LEVEL SOURCE: turns a level file (a compiled level or an editor's
// ".new.txt") back into a level source that compiles into the same level.
//
// The output never replaces the input, a directory, anything but a plain file, or (when
// compiling) a file that is not a level: a mistyped command must not destroy a designer's work.

#include "LevelCompiler.h"
#include "LevelDecompiler.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Far beyond the largest level's source or file (ten thousand by ten thousand characters).
constexpr std::uintmax_t largestInput = 256u << 20;

std::string readInput(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        throw LevelError(path.string() + ": is a directory");
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw LevelError(path.string() + ": is not a regular file");
    if (fs::exists(status) && fs::file_size(path, error) > largestInput)
        throw LevelError(path.string() + ": is too large for a level");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw LevelError(path.string() + ": cannot read: " + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Whether an existing file looks like a level file: numbers first, as every level begins.
bool looksLikeALevel(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    char c = 0;
    while (file.get(c))
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return (c >= '0' && c <= '9') || c == '-' || c == '+';
    return true;  // an empty file holds nothing to lose
}

// Throws when writing the output could destroy something.
void checkOutput(const fs::path& source, const fs::path& output, bool decompile)
{
    std::error_code error;
    if (fs::equivalent(source, output, error))
        throw LevelError(output.string() + ": the output is the source itself");
    const fs::file_status status = fs::symlink_status(output, error);
    if (!fs::exists(status))
        return;
    if (fs::is_directory(fs::status(output, error)))
        throw LevelError(output.string() + ": is a directory");
    if (!fs::is_regular_file(status))
        throw LevelError(output.string() + ": is not a regular file; it is left as it is");
    if (!decompile && !looksLikeALevel(output))
        throw LevelError(output.string() + ": is not a level file; it is left as it is");
}

// Writes beside the output and renames it into place; on any failure nothing is left behind.
void writeOutput(const fs::path& output, const std::string& text)
{
    const std::string temporary = output.string() + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        throw LevelError(output.string() + ": cannot write: " + std::strerror(errno));
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    int reason = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written && std::rename(temporary.c_str(), output.c_str()) != 0) {
        written = false;
        reason = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        throw LevelError(output.string() + ": cannot write: " + std::strerror(reason));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool decompile = argc == 4 && std::string_view(argv[1]) == "--decompile";
    if (argc != 3 && !decompile) {
        std::cerr << "usage: levelc SOURCE OUTPUT\n       levelc --decompile LEVEL SOURCE\n";
        return 2;
    }
    const fs::path source = argv[argc - 2], output = argv[argc - 1];
    try {
        checkOutput(source, output, decompile);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    try {
        const std::string text = readInput(source);
        const std::string result = decompile ? decompileLevel(text, source.filename().string())
                                             : compileLevel(text, source.string());
        writeOutput(output, result);
        return 0;
    } catch (const std::exception& error) {
        // A stale level from an earlier, good source must not pass for this one; a source
        // is the designer's own and stays.
        std::error_code ignored;
        if (!decompile)
            fs::remove(output, ignored);
        std::cerr << error.what() << '\n';
        return 1;
    }
}
