// Writing a whole file so that it is either fully replaced or left as it was.
#pragma once

#include <string>
#include <string_view>

// Writes `text` to a temporary file beside `path`, flushes it to the disk and renames it over
// `path`. False, with `path` untouched, no temporary left behind and errno saying why, if any
// step fails (no directory, no permission, a full disk).
bool writeFileAtomically(const std::string& path, std::string_view text);
