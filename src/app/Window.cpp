#include "app/Window.h"

#include "app/EventPump.h"
#include "app/Globals.h"
#include "app/HeldKeys.h"
#include "app/Notice.h"
#include "app/PictureAtlas.h"
#include "app/PictureQuad.h"
#include "app/PictureScaler.h"
#include "app/RenderScale.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "app/WindowHints.h"
#include "app/WindowImageOutput.h"
#include "app/WindowPlace.h"
#include "world/Profiler.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

#include <malloc.h>

#include <algorithm>
#include <thread>

ScaleMode scaleMode = ScaleMode::Fit;

namespace {

using Clock = std::chrono::steady_clock;

unsigned frameLimit = 0;
Clock::time_point frameDue;   // when the last frame shown was due
Clock::time_point workFrom;   // when the frame being drawn began: the last wait's end

// Drawing smaller than the picture area: the picture is drawn in the window's bottom-left
// corner, from where the renderer scales it into the area as a textured quad, or the CPU
// scales what is read back; the faster way on this window is chosen by trying both.
RenderScaleChooser renderScale;
std::vector<float> renderScalesNow;  // what renderScale chooses from, for this window and area
bool areaScaleHeld = false;          // the editor's frames: drawn on the area itself
bool lastFrameOfLevel = false;       // whether the frame shown last was a level's
UpscaleWayChooser upscaleWays;
sf::WindowHandle upscaleWaysFor = 0;   // the window whose refusals upscaleWays holds
std::optional<UpscaleWay> heldWay;     // the only way used, not the one chosen
std::optional<UpscaleWay> shownWay;    // how the last frame was scaled up; none at the area's size
PictureQuad pictureQuad;
WindowImageOutput windowImage;
sf::WindowHandle windowImageFor = 0;  // the window windowImage was opened on
bool smallerAllowed = true;
bool showWholeImage = true;           // the bars too, at the next frame shown on the image
std::vector<std::uint32_t> readBack;

void setPicturesSmooth(bool smooth)
{
    static bool current = true;  // as every picture is loaded
    if (smooth == current)
        return;
    current = smooth;
    setCachedPicturesSmooth(smooth);
    particleAtlas().setSmooth(smooth);
}

bool drawsSmaller()
{
    return !areaScaleHeld && !renderScale.drawsAreaSize();
}

// The window pixels the picture is drawn on now.
sf::IntRect drawingRectangle()
{
    const sf::Vector2u window = theWindow->getSize();
    if (!drawsSmaller()) {
        const PictureArea area = pictureArea(window, scaleMode);
        return {area.left, area.top, area.width, area.height};
    }
    const sf::Vector2u size = renderSize(renderScale.scale());
    return {0, static_cast<int>(window.y) - static_cast<int>(size.y), static_cast<int>(size.x), static_cast<int>(size.y)};
}

// After the scale the picture is drawn at changed: the pictures' smoothing for it.
void prepareDrawing()
{
    PictureArea drawn = windowPictureArea();
    if (drawsSmaller())
        drawn.scale = renderScale.scale();
    setPicturesSmooth(smoothPicturesAt(drawn, scaleMode));
}

// Black bars around the picture area, through a view of window pixels.
void paintBars(const PictureArea& area)
{
    const sf::Vector2u size = theWindow->getSize();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    sf::RectangleShape bar;
    bar.setFillColor(sf::Color::Black);
    auto paint = [&](float left, float top, float width, float height) {
        if (width <= 0 || height <= 0)
            return;
        bar.setPosition(left, top);
        bar.setSize({width, height});
        theWindow->draw(bar, sf::BlendNone);
    };
    const float right = static_cast<float>(area.left + area.width), bottom = static_cast<float>(area.top + area.height);
    paint(0, 0, w, static_cast<float>(area.top));
    paint(0, bottom, w, h - bottom);
    paint(0, static_cast<float>(area.top), static_cast<float>(area.left), static_cast<float>(area.height));
    paint(right, static_cast<float>(area.top), w - right, static_cast<float>(area.height));
}

sf::View windowPixelView()
{
    const sf::Vector2u size = theWindow->getSize();
    return sf::View(sf::FloatRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y)));
}

// Shows the picture drawn smaller scaled into its area by the renderer, bars and all. False
// when the renderer cannot hold the picture in a texture.
bool showOnQuad()
{
    ProfileScope scope("display:quad");
    if (!pictureQuad.take(*theWindow, renderSize(renderScale.scale())))
        return false;
    // The CPU's image is not shown again once the renderer is the way.
    if (upscaleWays.decided())
        windowImage.close();
    // A screen that placed its picture once keeps drawing through its own view.
    const sf::View kept = theWindow->getView();
    theWindow->setView(windowPixelView());
    // Painted every frame: a window's back buffer need not keep them between frames.
    const PictureArea area = windowPictureArea();
    paintBars(area);
    pictureQuad.draw(*theWindow, area, scaleMode == ScaleMode::Fit);
    theWindow->setView(kept);
    theWindow->display();
    return true;
}

// Reads the picture drawn smaller back and shows it scaled into its area by the CPU, bars and
// all. False when the display cannot take the window's image.
bool showOnImage()
{
    const PictureArea area = windowPictureArea();
    const sf::Vector2u areaSize(static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
    if (!windowImage.isOpen() || windowImageFor != theWindow->getSystemHandle() || windowImage.size() != areaSize) {
        windowImageFor = theWindow->getSystemHandle();
        showWholeImage = true;
        if (!windowImage.open(windowImageFor, areaSize))
            return false;
    }
    // The renderer's quad is not drawn again once the CPU is the way.
    if (upscaleWays.decided())
        pictureQuad.release();
    const sf::Vector2u drawn = renderSize(renderScale.scale());
    {
        // The renderer finishes the frame's drawing here.
        ProfileScope scope("display:read back");
        readBack.resize(static_cast<std::size_t>(drawn.x) * drawn.y);
        theWindow->setActive(true);
        glReadPixels(0, 0, static_cast<GLsizei>(drawn.x), static_cast<GLsizei>(drawn.y), GL_BGRA, GL_UNSIGNED_BYTE,
                     readBack.data());
    }
    {
        ProfileScope scope("display:scale");
        scalePicture(readBack.data(), drawn, windowImage.pixels(), areaSize, areaSize.x, scaleMode == ScaleMode::Fit);
    }
    ProfileScope scope("display:show");
    if (showWholeImage) {
        windowImage.paintAround({area.left, area.top, area.width, area.height}, theWindow->getSize());
        showWholeImage = false;
    }
    windowImage.show({area.left, area.top});
    return true;
}

UpscaleWay upscaleWayNow()
{
    return heldWay && upscaleWays.possible(*heldWay) ? *heldWay : upscaleWays.way();
}

// The picture drawn smaller, shown the way chosen; a way the window refuses gives way to the
// other, and with neither the picture is drawn at its area's size from the next frame on.
void showSmaller()
{
    while (upscaleWays.anyPossible()) {
        const UpscaleWay way = upscaleWayNow();
        if (way == UpscaleWay::Gpu ? showOnQuad() : showOnImage()) {
            shownWay = way;
            return;
        }
        upscaleWays.refuse(way);
    }
    // This frame is shown as drawn, in the corner.
    renderScalesNow = {windowPictureArea().scale};
    renderScale.restart(renderScalesNow);
    prepareDrawing();
    theWindow->display();
}

void show()
{
    drawNotice(*theWindow);
    shownWay.reset();
    if (drawsSmaller()) {
        showSmaller();
    } else {
        theWindow->display();
        showWholeImage = true;
    }
}

sf::Vector2u desktopSize()
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    return {desktop.width, desktop.height};
}

// The window's size and place into the settings, for the next window; a window where the game
// put it in the middle stays "centred", so it is centred on another desktop too.
void keepWindowPlace()
{
    if (fullscreen || !theWindow->isOpen())
        return;
    WindowPlace place{atLeastSmallest(theWindow->getSize()), theWindow->getPosition()};
    if (placedOnDesktop({place.size, std::nullopt}, desktopSize()) == place)
        place.position.reset();
    gameSettings().windowed = place;
}

}  // namespace

void createWindow()
{
    // The old window's keys will see no release.
    HeldKeys::window().clear();
    const sf::ContextSettings context(24, 8, 0);
    if (fullscreen) {
        // The desktop's own mode: no mode switch, so other programs and monitors stay as they were.
        theWindow->create(sf::VideoMode::getDesktopMode(), windowTitle, sf::Style::Fullscreen | sf::Style::Close,
                          context);
    } else {
        const WindowPlace place = placedOnDesktop(gameSettings().windowed, desktopSize());
        theWindow->create(sf::VideoMode(place.size.x, place.size.y, 32), windowTitle, sf::Style::Default, context);
        // Placed by the game: the library centres the height by the desktop's width, which puts
        // the bottom of the window (the HUD) off a wide screen.
        theWindow->setPosition(*place.position);
        setSmallestWindowSize(theWindow->getSystemHandle(), smallestWindowWidth, smallestWindowHeight);
    }
    theWindow->setVerticalSyncEnabled(true);
    // Not the window's own limit: it waits a frame's time after each display, so every late
    // wake-up adds up and the game ran at 58 to 59 frames per second.
    setFrameLimit(60);
    theWindow->setKeyRepeatEnabled(false);
    // The game draws its own crosshair.
    theWindow->setMouseCursorVisible(false);
    EventPump::resetFocus();
    fitPictureToWindow();
    // The software renderer frees a screen's worth of buffers with the old window and takes new
    // ones; on a large screen the freed memory sometimes stayed with the process, a few MB at
    // every switch, until it is handed back here.
    malloc_trim(0);
}

void toggleFullscreen()
{
    keepWindowPlace();
    fullscreen = !fullscreen;
    createWindow();
}

void windowResized()
{
    if (!fullscreen) {
        // A bare X server has no window manager to hold the window to the smallest size.
        const sf::Vector2u size = theWindow->getSize();
        const sf::Vector2u allowed = atLeastSmallest(size);
        if (allowed != size)
            theWindow->setSize(allowed);
        gameSettings().windowed.size = allowed;
    }
    fitPictureToWindow();
}

void closeWindow()
{
    keepWindowPlace();
    theWindow->close();
}

bool isFullscreenToggle(const sf::Event& event)
{
    return event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Return && event.key.alt;
}

void fitPictureToWindow()
{
    if (upscaleWaysFor != theWindow->getSystemHandle()) {
        upscaleWaysFor = theWindow->getSystemHandle();
        upscaleWays.reset();
    }
    const PictureArea area = windowPictureArea();
    std::vector<float> scales = !upscaleWays.anyPossible() || !smallerAllowed ? std::vector<float>{area.scale}
                                                                              : renderScales(area, scaleMode);
    if (scales != renderScalesNow) {
        renderScalesNow = scales;
        const float relief = reliefScale(scales, scaleMode);
        renderScale.restart(std::move(scales), relief);
        upscaleWays.restart();
        // Not kept for a window of another size.
        windowImage.close();
        pictureQuad.release();
        readBack = {};
        readBack.shrink_to_fit();
    }
    prepareDrawing();
    theWindow->setView(pictureView());
}

void allowSmallerDrawing(bool allowed)
{
    smallerAllowed = allowed;
    if (theWindow)
        fitPictureToWindow();
}

void holdUpscaleWay(std::optional<UpscaleWay> way)
{
    heldWay = way;
}

std::optional<UpscaleWay> lastUpscaleWay()
{
    return shownWay;
}

void holdAreaScale(bool hold)
{
    if (hold == areaScaleHeld)
        return;
    areaScaleHeld = hold;
    prepareDrawing();
}

float drawingScale()
{
    return drawsSmaller() ? renderScale.scale() : windowPictureArea().scale;
}

PictureArea windowPictureArea()
{
    return pictureArea(theWindow->getSize(), scaleMode);
}

sf::View pictureView()
{
    sf::View view(sf::FloatRect(0, 0, pictureWidth, pictureHeight));
    if (theWindow)
        placeOnPicture(view);
    return view;
}

void placeOnPicture(sf::View& view)
{
    const sf::Vector2u window = theWindow->getSize();
    if (!drawsSmaller()) {
        view.setViewport(pictureViewport(window, scaleMode));
        return;
    }
    const sf::IntRect drawn = drawingRectangle();
    const float w = static_cast<float>(window.x), h = static_cast<float>(window.y);
    view.setViewport({drawn.left / w, drawn.top / h, drawn.width / w, drawn.height / h});
}

sf::Vector2f pictureToWorld(sf::Vector2f picturePoint, const sf::View& view)
{
    const sf::Vector2u size = theWindow->getSize();
    // Through the view as it lies on the picture area, wherever the picture is drawn: the hero
    // aims at the same point whatever the scale it is drawn at.
    sf::View onArea = view;
    onArea.setViewport(pictureViewport(size, scaleMode));
    return viewPointOf(windowPixelOf(picturePoint, size, scaleMode), onArea, size);
}

sf::Vector2f windowPixelToWorld(sf::Vector2i windowPixel, const sf::View& view)
{
    sf::View onArea = view;
    onArea.setViewport(pictureViewport(theWindow->getSize(), scaleMode));
    return theWindow->mapPixelToCoords(windowPixel, onArea);
}

void drawBars()
{
    // Drawn smaller, the bars are painted as the picture is shown.
    if (drawsSmaller())
        return;
    const PictureArea area = windowPictureArea();
    if (area.fillsWindow(theWindow->getSize()))
        return;
    const sf::View kept = theWindow->getView();
    theWindow->setView(windowPixelView());
    paintBars(area);
    theWindow->setView(kept);
}

void setFrameLimit(unsigned framesPerSecond)
{
    frameLimit = framesPerSecond;
    frameDue = {};
}

Clock::time_point nextFrameDue(Clock::time_point due, Clock::time_point now, Clock::duration period)
{
    const Clock::time_point next = due + period;
    return now > next + period / 4 ? now : next;
}

namespace {

void waitForNextFrame()
{
    if (frameLimit > 0) {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameLimit));
        frameDue = nextFrameDue(frameDue, Clock::now(), period);
        std::this_thread::sleep_until(frameDue);
    }
    startFrameWork();
}

// After the chooser had its say: a new scale needs its pictures' smoothing, and the bars shown
// again at the next frame.
void followScaleFrom(float before)
{
    if (before == drawingScale())
        return;
    prepareDrawing();
    showWholeImage = true;
}

double frameWorkMilliseconds()
{
    return std::chrono::duration<double, std::milli>(Clock::now() - workFrom).count();
}

// A frame drawn smaller, for the trial of the ways to scale it up on this window.
void noteUpscaleTime(double milliseconds)
{
    if (shownWay && !heldWay)
        upscaleWays.frameTook(*shownWay, milliseconds);
}

}  // namespace

void endLevelFrames()
{
    if (!lastFrameOfLevel || !theWindow)
        return;
    lastFrameOfLevel = false;
    const float scale = drawingScale();
    renderScale.endRelief();
    followScaleFrom(scale);
}

void displayFrame()
{
    show();
    noteUpscaleTime(frameWorkMilliseconds());
    endLevelFrames();
    waitForNextFrame();
}

void displayLevelFrame()
{
    show();
    const double took = frameWorkMilliseconds();
    const float scale = drawingScale();
    if (!lastFrameOfLevel)
        renderScale.levelStarted();
    lastFrameOfLevel = true;
    noteUpscaleTime(took);
    renderScale.frameTook(took);
    followScaleFrom(scale);
    waitForNextFrame();
}

void startFrameWork()
{
    workFrom = Clock::now();
}

sf::Image shownFrame()
{
    const sf::Vector2u window = theWindow->getSize();
    sf::Image image;
    const PictureArea area = windowPictureArea();
    const sf::Vector2u areaSize(static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
    if (shownWay == UpscaleWay::Cpu && windowImage.isOpen() && windowImage.size() == areaSize) {
        // The image holds the picture area; the bars around it are black.
        image.create(window.x, window.y, sf::Color::Black);
        const std::uint32_t* pixels = windowImage.pixels();
        for (unsigned y = 0; y < areaSize.y; ++y)
            for (unsigned x = 0; x < areaSize.x; ++x) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * areaSize.x + x];
                image.setPixel(area.left + x, area.top + y, sf::Color((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff));
            }
        return image;
    }
    sf::Texture copy;
    if (copy.create(window.x, window.y)) {
        copy.update(*theWindow);
        image = copy.copyToImage();
    }
    return image;
}
