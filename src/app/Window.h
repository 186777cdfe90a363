// Creating the game window, and switching it between full-screen and windowed mode.
#pragma once

#include <SFML/Window/Event.hpp>

inline constexpr const char* windowTitle = "The Varrok Beta 5 (build: Nov 30 2009)";
inline constexpr unsigned windowWidth = 800;
inline constexpr unsigned windowHeight = 600;

// (Re)creates theWindow from `fullscreen`; the object stays the same, so references to it hold.
void createWindow();

void toggleFullscreen();

// Whether the event is Return pressed with Alt held, the full-screen toggle of every event loop.
bool isFullscreenToggle(const sf::Event& event);
