// The pictures and recordings with words in them come in every language the game speaks:
// "./images/de/screens/howto.png" beside the English "./images/screens/howto.png", and
// "./sounds/de/..." beside "./sounds/...". Each file falls back to the English one on its own.
#pragma once

#include <string>
#include <string_view>

// The file of the language in use for a picture or sound of the game, when the data has one;
// else the path as given.
const std::string& localisedFile(std::string_view path);
