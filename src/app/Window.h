// Creating the game window, switching it between full-screen and windowed mode, and fitting the
// game's 800 x 600 picture into it at any size.
#pragma once

#include "app/Scaling.h"
#include "app/UpscaleWay.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>

#include <chrono>
#include <optional>

inline constexpr const char* windowTitle = "The Varrok Beta 5 (build: Nov 30 2009)";
inline constexpr unsigned windowWidth = 800;
inline constexpr unsigned windowHeight = 600;

extern ScaleMode scaleMode;  // how the picture fills a window larger or smaller than itself

// (Re)creates theWindow from `fullscreen`: full-screen at the desktop's own size (no mode
// switch), or a window that may be resized down to 400 x 300, at the size and place it had last
// (800 x 600 in the middle of the desktop at first), kept on the desktop. The object stays the
// same, so references to it hold.
void createWindow();

// Between full-screen and windowed mode; a window left keeps its size and place in the
// settings for the next.
void toggleFullscreen();

// After the window was resized: no smaller than the smallest window, its size kept in the
// settings, the picture fitted to it again.
void windowResized();

// Closes theWindow; a window that is not full-screen keeps its size and place in the settings.
void closeWindow();

// Whether the event is Return pressed with Alt held, the full-screen toggle of every event loop.
bool isFullscreenToggle(const sf::Event& event);

// After the window was made or resized: the scales the picture may be drawn at (RenderScale.h),
// the picture's smoothing for the new scale, and the picture view as the window's view.
void fitPictureToWindow();

// The 800 x 600 picture, placed where it is drawn: on the window's picture area, or, when
// frames at the area's size ran long, smaller in the window's corner, from where the renderer
// or the CPU, whichever was faster on the window, scales it into the area at display. What the
// screens draw through; set anew for every frame of a level, as the scale changes only between
// a level's frames.
sf::View pictureView();

// Puts a view (the level's camera) where the picture is drawn.
void placeOnPicture(sf::View& view);

// Window pixels per picture pixel where the picture is drawn now.
float drawingScale();

// Whether the picture may be drawn smaller than its area when frames there run long; when not,
// it is always drawn at the area's own size. Allowed unless said otherwise.
void allowSmallerDrawing(bool allowed);

// While set, the picture drawn smaller is scaled up this way alone (where the window allows it),
// not the way found faster: for comparing the ways.
void holdUpscaleWay(std::optional<UpscaleWay> way);

// How the last frame shown was scaled up to its area; none when drawn at the area's size.
std::optional<UpscaleWay> lastUpscaleWay();

// While held, the picture is drawn on the area itself, whatever was chosen: the editor's views
// lie on the picture area.
void holdAreaScale(bool hold);

// Where the picture lies in theWindow now.
PictureArea windowPictureArea();

// The world point that a point of the picture shows through the view.
sf::Vector2f pictureToWorld(sf::Vector2f picturePoint, const sf::View& view);

// The world point that a window pixel (the mouse) shows through the view as it lies on the
// picture area, wherever the picture is drawn now.
sf::Vector2f windowPixelToWorld(sf::Vector2i windowPixel, const sf::View& view);

// Paints the bars around the picture black, for loops that do not clear the whole window.
void drawBars();

// Shows what was drawn into theWindow, then waits until the next frame is due under the frame
// limit. Every loop of the game displays through it.
void displayFrame();

// A level's frames are over (left at its end, by Escape, or for a pause's screens): what is
// drawn next is drawn at the scale chosen, not at the one of a moment's late frames. Before the
// next screen places its picture.
void endLevelFrames();

// displayFrame for a running level's frames: their times also choose the scale the picture is
// drawn at, judged afresh in the first seconds of each level.
void displayLevelFrame();

// The next frame's work starts now, for a program that does other work between a level's frames
// (the frame benchmark draws its floor there): the scale is chosen from the level's work alone.
void startFrameWork();

// What the window shows after the last display: the picture and the bars at the window's size.
sf::Image shownFrame();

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
