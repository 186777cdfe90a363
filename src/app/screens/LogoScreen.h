// The three logos shown once at start-up: each appears with a plank sound and fades out while
// it grows by a fifth. Nothing can skip it.
#pragma once

void runLogos();

namespace sf {
class Texture;
}

// A logo that is missing or cannot be read stays empty, and the log says why.
void loadLogoPicture(sf::Texture& picture, const char* path);
