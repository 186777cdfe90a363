#include "app/Window.h"

#include "app/EventPump.h"
#include "app/Globals.h"
#include "app/PictureAtlas.h"
#include "app/Resources.h"
#include "app/Notice.h"

#include <SFML/Graphics/RectangleShape.hpp>

#include <malloc.h>

#include <algorithm>
#include <thread>

ScaleMode scaleMode = ScaleMode::Fit;

namespace {

using Clock = std::chrono::steady_clock;

unsigned frameLimit = 0;
Clock::time_point frameDue;  // when the last frame shown was due

void setPicturesSmooth(bool smooth)
{
    static bool current = true;  // as every picture is loaded
    if (smooth == current)
        return;
    current = smooth;
    setCachedPicturesSmooth(smooth);
    particleAtlas().setSmooth(smooth);
}

}  // namespace

void createWindow()
{
    const sf::ContextSettings context(24, 8, 0);
    if (fullscreen) {
        // The desktop's own mode: no mode switch, so other programs and monitors stay as they were.
        theWindow->create(sf::VideoMode::getDesktopMode(), windowTitle, sf::Style::Fullscreen | sf::Style::Close,
                          context);
    } else {
        theWindow->create(sf::VideoMode(windowWidth, windowHeight, 32), windowTitle, sf::Style::Default, context);
        // The library centres the height by the desktop's width, which puts the bottom of the
        // window (the HUD) off a wide screen.
        const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        const sf::Vector2u size = theWindow->getSize();
        theWindow->setPosition({std::max(0, (static_cast<int>(desktop.width) - static_cast<int>(size.x)) / 2),
                                std::max(0, (static_cast<int>(desktop.height) - static_cast<int>(size.y)) / 2)});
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
    fullscreen = !fullscreen;
    createWindow();
}

bool isFullscreenToggle(const sf::Event& event)
{
    return event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Return && event.key.alt;
}

void fitPictureToWindow()
{
    setPicturesSmooth(smoothPicturesAt(windowPictureArea(), scaleMode));
    theWindow->setView(pictureView());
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
    view.setViewport(pictureViewport(theWindow->getSize(), scaleMode));
}

sf::Vector2f pictureToWorld(sf::Vector2f picturePoint, const sf::View& view)
{
    const sf::Vector2u size = theWindow->getSize();
    return viewPointOf(windowPixelOf(picturePoint, size, scaleMode), view, size);
}

sf::Vector2f picturePointAt(sf::Vector2i windowPixel)
{
    return picturePointOf(sf::Vector2f(windowPixel), theWindow->getSize(), scaleMode);
}

void drawBars()
{
    const sf::Vector2u size = theWindow->getSize();
    const PictureArea area = pictureArea(size, scaleMode);
    if (area.fillsWindow(size))
        return;
    const sf::View kept = theWindow->getView();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    theWindow->setView(sf::View(sf::FloatRect(0, 0, w, h)));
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

void displayFrame()
{
    drawNotice(*theWindow);
    theWindow->display();
    if (frameLimit == 0)
        return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameLimit));
    frameDue = nextFrameDue(frameDue, Clock::now(), period);
    std::this_thread::sleep_until(frameDue);
}
