/*
 * Keeps a single notice and its countdown in one object that posting, reading and drawing share.
 * Posting replaces both text and count, and only drawing lowers the count, so a notice ages by
 * frames drawn and not by the clock.
 */
#include "app/Notice.h"

#include "app/Resources.h"
#include "app/Window.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

namespace {

// 300 frames: five seconds at 60 frames a second.
constexpr int shownFrames = 5 * 60;

struct Showing {
    std::string text;
    int framesLeft = 0;
};

Showing& showing()
{
    static Showing notice;
    return notice;
}

}  // namespace

void postNotice(const std::string& text)
{
    showing() = {text, shownFrames};
}

const std::string& currentNotice()
{
    // Static because a reference to it is returned.
    static const std::string none;
    return showing().framesLeft > 0 ? showing().text : none;
}

void drawNotice(sf::RenderWindow& window)
{
    Showing& notice = showing();
    if (notice.framesLeft <= 0)
        return;
    --notice.framesLeft;
    // Put back at the end, so that whatever the caller draws next is not moved.
    const sf::View kept = window.getView();
    // On the picture's top left corner, whatever the window's size.
    window.setView(pictureView());
    sf::Text text(sf::String::fromUtf8(notice.text.begin(), notice.text.end()), loadFont(gameFontPath), 16);
    text.setFillColor(sf::Color(255, 220, 120));
    text.setPosition(12, 8);
    // The glyphs do not start exactly at the text's position, so the backing follows the measured
    // bounds, 8 pixels wider on the left and right and 7 higher above and below.
    const sf::FloatRect bounds = text.getGlobalBounds();
    sf::RectangleShape backing(sf::Vector2f(bounds.width + 16, bounds.height + 14));
    backing.setPosition(bounds.left - 8, bounds.top - 7);
    backing.setFillColor(sf::Color(0, 0, 0, 170));
    window.draw(backing);
    window.draw(text);
    window.setView(kept);
}
