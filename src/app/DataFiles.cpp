/*
 * Keeps one directory for the whole process and puts it in front of relative data names.
 */
#include "app/DataFiles.h"

namespace {

std::filesystem::path& dataDirectory()
{
    static std::filesystem::path directory;
    return directory;
}

}  // namespace

void setDataDirectory(const std::filesystem::path& directory)
{
    dataDirectory() = directory;
}

std::string dataFile(std::string_view name)
{
    const std::filesystem::path& directory = dataDirectory();
    if (directory.empty() || name.starts_with('/'))
        return std::string(name);
    // With "/data" set, "./images/a.png" becomes "/data/images/a.png"; normalizing drops the "./".
    return (directory / name).lexically_normal().string();
}
