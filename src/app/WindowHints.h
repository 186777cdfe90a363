// What the game tells the window manager about its window beyond what the media library can:
// the smallest size a player may make it.
#pragma once

#include <SFML/Window/WindowHandle.hpp>

// Asks the window manager not to let the window be made smaller than this. Without one (a bare
// X server) nothing holds the window to it but the game's own check on a resize.
void setSmallestWindowSize(sf::WindowHandle window, unsigned width, unsigned height);
