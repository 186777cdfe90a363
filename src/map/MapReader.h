// The level file reader on its own: text in, blocks and placed objects out, no pictures touched.
#pragma once

#include "map/MapContents.h"

#include <string_view>

// Reads the level format as formatted stream extraction would, number by number. Throws
// "FATAL ERROR: \"Error reading map\"" for a damaged header, a grid cut short or an object list
// shorter than its count, and the block messages of checkBlock for a block it cannot hold. A
// file that ends right after its grid holds no objects.
MapContents readMapText(std::string_view text);
