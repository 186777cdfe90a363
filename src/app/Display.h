// Whether there is a display to open the game's window on. The media library ends the process
// without a word when it cannot reach one, so the game asks first.
#pragma once

#include <optional>
#include <string>

// Nothing when a display can be reached; otherwise what is wrong, in one line.
std::optional<std::string> displayProblem();
