// The two explosion sheets (4 x 4 pictures of 64 x 64), loaded once at start-up so that
// creating an explosion during play never touches the disk.
#pragma once

#include "app/Resources.h"

inline constexpr const char* broadExplosionPath = "./images/explosions/broad.png";
inline constexpr const char* compactExplosionPath = "./images/explosions/compact.png";

void preloadExplosionPictures();
void releaseExplosionPictures();

// Valid between preload and release.
const Picture& broadExplosionPicture();
const Picture& compactExplosionPicture();
