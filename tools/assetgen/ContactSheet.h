// One overview picture per family: every picture at game size on a checkerboard, named.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

void writeContactSheet(const std::filesystem::path& sheet, const std::string& family,
                       const std::filesystem::path& dataDir, const std::vector<std::string>& paths);
