// The level format read the plain way, with formatted stream extraction one number at a time:
// the reference the map reader must agree with on every input.
#pragma once

#include "map/MapReader.h"

#include <string>
#include <string_view>

MapContents readMapWithStream(std::string_view text);

// The same outcome: the same blocks and records, or the same error message.
struct ReadOutcome {
    MapContents contents;
    std::string error;  // empty when the text was read
};
ReadOutcome readOutcome(MapContents (*reader)(std::string_view), std::string_view text);

// Empty when the two agree, else what differs.
std::string difference(const ReadOutcome& a, const ReadOutcome& b);
