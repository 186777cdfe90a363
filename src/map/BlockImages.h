// The numbered block pictures every map draws from, one table for the whole run.
#pragma once

#include "map/BlockImagePaths.h"

#include "app/Resources.h"

#include <vector>

// blockImages[i] shows blockImagePaths[i]; the image cache owns the textures.
extern std::vector<const Picture*> blockImages;
// Whether blockImages[i] is opaque all over, so a block drawn with it hides what lies behind.
extern std::vector<bool> opaqueBlockImages;

// Refills blockImages and opaqueBlockImages through the image cache; a missing picture is fatal ("Loading image").
void loadBlockImages();
