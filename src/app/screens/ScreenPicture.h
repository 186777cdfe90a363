// Loading a full-screen picture of a menu or the end-of-level screen.
#pragma once

#include "map/BigImage.h"

#include <string>

// Logs "loading PATH" and loads it; throws "FATAL ERROR: \"loading big image\": PATH REASON" if
// it cannot.
void loadScreenPicture(BigImage& image, const std::string& path);
