// Creating the game window, and switching it between full-screen and windowed mode.
#pragma once

#include <SFML/Window/Event.hpp>

#include <chrono>

inline constexpr const char* windowTitle = "The Varrok Beta 5 (build: Nov 30 2009)";
inline constexpr unsigned windowWidth = 800;
inline constexpr unsigned windowHeight = 600;

// (Re)creates theWindow from `fullscreen`; the object stays the same, so references to it hold.
void createWindow();

void toggleFullscreen();

// Whether the event is Return pressed with Alt held, the full-screen toggle of every event loop.
bool isFullscreenToggle(const sf::Event& event);

// Shows what was drawn into theWindow, then waits until the next frame is due under the frame
// limit. Every loop of the game displays through it.
void displayFrame();

// The frames per second displayFrame holds; 0 waits for nothing (tools and benchmarks that run
// flat out). createWindow sets 60.
void setFrameLimit(unsigned framesPerSecond);

// When the frame after one shown at `now` is due, the one shown being due at `due`. The frames
// keep to a fixed schedule, so a wait that overshoots now and then does not make the game run
// slow; a frame that ends more than a quarter period behind starts the schedule anew from `now`,
// so after a long frame the game slows down rather than rushing to catch up.
std::chrono::steady_clock::time_point nextFrameDue(std::chrono::steady_clock::time_point due,
                                                  std::chrono::steady_clock::time_point now,
                                                  std::chrono::steady_clock::duration period);
