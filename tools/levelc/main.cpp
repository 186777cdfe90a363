// levelc SOURCE OUTPUT: compiles one level source into a level file. On bad input it names
// the file, line and column, leaves no level file behind and fails.
// levelc --decompile LEVEL SOURCE: turns a level file (a compiled level or an editor's
// ".new.txt") back into a level source that compiles into the same level.

#include "LevelCompiler.h"
#include "LevelDecompiler.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

int main(int argc, char** argv)
{
    const bool decompile = argc == 4 && std::string_view(argv[1]) == "--decompile";
    if (argc != 3 && !decompile) {
        std::cerr << "usage: levelc SOURCE OUTPUT\n       levelc --decompile LEVEL SOURCE\n";
        return 2;
    }
    const std::filesystem::path source = argv[argc - 2], output = argv[argc - 1];
    std::error_code ignored;
    try {
        std::ifstream file(source, std::ios::binary);
        if (!file)
            throw LevelError(source.string() + ": cannot read");
        std::ostringstream text;
        text << file.rdbuf();
        const std::string result = decompile ? decompileLevel(text.str(), source.filename().string())
                                             : compileLevel(text.str(), source.string());
        const std::filesystem::path temporary = output.string() + ".part";
        {
            std::ofstream out(temporary, std::ios::binary);
            out << result;
            if (!out)
                throw LevelError(output.string() + ": cannot write");
        }
        std::filesystem::rename(temporary, output);
        return 0;
    } catch (const std::exception& error) {
        // A stale level from an earlier, good source must not pass for this one; a source
        // is the designer's own and stays.
        if (!decompile)
            std::filesystem::remove(output, ignored);
        std::cerr << error.what() << '\n';
        return 1;
    }
}
