// Writing a whole file so that it is either fully replaced or left as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Writes `text` to a temporary file beside the file `path` names, flushes it to the disk and
// renames it over that file. A link is written through: the file it leads to is replaced, the
// link stays. False, with the file untouched, no temporary left behind and errno saying why, if
// any step fails (no directory, no permission, a full disk).
bool writeFileAtomically(const std::string& path, std::string_view text);

// The file a path names once its links are followed, even when the last one leads to no file
// yet; the path itself when it is no link (or the links go round in a loop).
std::string throughLinks(const std::string& path);

// The temporary a write of `path` uses: "save.writing-" and six random letters and digits. A
// process killed between the write and the rename leaves it behind.
bool isUnfinishedWrite(std::string_view name);

// Removes from `directory` the temporaries of writes that were killed half-way, those older than
// a minute (no write of this game takes that long, so none of another running game is touched).
// The names of the files removed.
std::vector<std::string> removeUnfinishedWrites(const std::filesystem::path& directory);
