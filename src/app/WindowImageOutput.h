// Shows pictures made on the CPU in the game's X window through shared memory, past the
// renderer, which would fill every pixel of them once more on a software renderer.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/WindowHandle.hpp>

#include <cstdint>
#include <memory>

class WindowImageOutput {
public:
    WindowImageOutput();
    ~WindowImageOutput();

    WindowImageOutput(const WindowImageOutput&) = delete;
    WindowImageOutput& operator=(const WindowImageOutput&) = delete;

    // A black image of `size` for the window, no larger than what it shows (the picture area,
    // not the bars). False, with a line in the log, when the display cannot take one: no shared
    // memory (a display on another machine), another pixel layout.
    bool open(sf::WindowHandle window, sf::Vector2u size);
    void close();
    bool isOpen() const;

    // The image's pixels, top down, its width apart; 32 bits each in the display's order, which
    // is the renderer's BGRA read back.
    std::uint32_t* pixels();
    sf::Vector2u size() const;

    // Shows the image with its top-left corner at `at` in the window, and waits until the
    // display has taken it, so the image may be drawn again.
    void show(sf::Vector2i at);
    // Paints the window black around the rectangle, where the image does not reach.
    void paintAround(const sf::IntRect& rectangle, sf::Vector2u windowSize);

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
};
