// levelc SOURCE OUTPUT: compiles one level source into a level file. On bad input it names
// the file, line and column, leaves no level file behind and fails.

#include "LevelCompiler.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: levelc SOURCE OUTPUT\n";
        return 2;
    }
    const std::filesystem::path source = argv[1], output = argv[2];
    std::error_code ignored;
    try {
        std::ifstream file(source, std::ios::binary);
        if (!file)
            throw LevelError(source.string() + ": cannot read");
        std::ostringstream text;
        text << file.rdbuf();
        const std::string level = compileLevel(text.str(), source.string());
        const std::filesystem::path temporary = output.string() + ".part";
        {
            std::ofstream out(temporary, std::ios::binary);
            out << level;
            if (!out)
                throw LevelError(output.string() + ": cannot write");
        }
        std::filesystem::rename(temporary, output);
        return 0;
    } catch (const std::exception& error) {
        // A stale level from an earlier, good source must not pass for this one.
        std::filesystem::remove(output, ignored);
        std::cerr << error.what() << '\n';
        return 1;
    }
}
