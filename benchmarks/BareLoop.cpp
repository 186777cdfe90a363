// The least an SFML game does, for the peer comparison (peer_compare.sh): a full-screen window
// at the desktop's size and 60 frames a second, and every frame a clear, one opaque textured quad
// over the whole window and a display. It runs until its window is closed or it is told to end.
//
//   BareLoop
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

#include <csignal>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

}  // namespace

int main()
{
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);
    sf::RenderWindow window(sf::VideoMode::getDesktopMode(), "Bare loop", sf::Style::Fullscreen,
                            sf::ContextSettings(24, 8, 0));
    window.setVerticalSyncEnabled(true);
    window.setFramerateLimit(60);

    // A picture the size of the game's, drawn over the whole window as the game's backdrop is.
    sf::Image pixels;
    pixels.create(800, 600);
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x)
            pixels.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x / 4), static_cast<sf::Uint8>(y / 3), 128));
    sf::Texture texture;
    if (!texture.loadFromImage(pixels))
        return 1;
    sf::Sprite quad(texture);
    const sf::Vector2u size = window.getSize();
    quad.setScale(size.x / 800.0f, size.y / 600.0f);
    window.setView(sf::View(sf::FloatRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y))));

    while (window.isOpen() && !stopRequested) {
        for (sf::Event event; window.pollEvent(event);)
            if (event.type == sf::Event::Closed)
                window.close();
        window.clear();
        window.draw(quad, sf::BlendNone);
        window.display();
    }
    return 0;
}
