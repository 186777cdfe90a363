/*
 * Plays hand-made SFML events into one HeldKeys object and asks between them which keys and mouse
 * buttons it counts as held. Small helpers build the events, so the test needs neither a window
 * nor a real keyboard. The object is never replaced during the test, so each expectation rests on
 * all the events noted before it, and their order matters.
 */
#include "app/HeldKeys.h"

#include <gtest/gtest.h>

namespace {

sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code)
{
    // The event's data is a union, so the member filled in must be the one that belongs to the
    // type. The four false values are the modifier keys.
    sf::Event event;
    event.type = type;
    event.key = {code, false, false, false, false};
    return event;
}

sf::Event buttonEvent(sf::Event::EventType type, sf::Mouse::Button button)
{
    // The position has to be given, but no expectation depends on it.
    sf::Event event;
    event.type = type;
    event.mouseButton = {button, 10, 10};
    return event;
}

// Only the type is set and the rest stays uninitialized, so this suits only events whose data the
// receiver does not read.
sf::Event plain(sf::Event::EventType type)
{
    sf::Event event;
    event.type = type;
    return event;
}

}  // namespace

// Held from the press to the release, whatever else comes between; nothing held once the window
// loses the keyboard; keys with no name and codes out of range change nothing and read as up.
TEST(HeldKeys, KeptFromPressesAndReleases)
{
    using K = sf::Keyboard;
    HeldKeys held;
    held.note(keyEvent(sf::Event::KeyPressed, K::D));
    held.note(keyEvent(sf::Event::KeyPressed, K::Space));
    held.note(buttonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left));
    held.note(plain(sf::Event::MouseMoved));
    held.note(keyEvent(sf::Event::KeyPressed, K::Unknown));
    EXPECT_TRUE(held.key(K::D));
    EXPECT_TRUE(held.key(K::Space));
    EXPECT_TRUE(held.button(sf::Mouse::Left));
    EXPECT_FALSE(held.button(sf::Mouse::Right));
    EXPECT_FALSE(held.key(K::A));
    EXPECT_FALSE(held.key(K::Unknown));
    // Unknown is -1 in SFML, so these two lookups try both sides of the valid range.
    EXPECT_FALSE(held.key(static_cast<K::Key>(K::KeyCount + 5)));

    held.note(keyEvent(sf::Event::KeyReleased, K::Space));
    held.note(buttonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Left));
    // A release takes away only its own key: D stays held while Space and the left button go.
    EXPECT_TRUE(held.key(K::D));
    EXPECT_FALSE(held.key(K::Space));
    EXPECT_FALSE(held.button(sf::Mouse::Left));

    held.note(plain(sf::Event::LostFocus));
    EXPECT_FALSE(held.key(K::D)) << "what was held when the keyboard went must be pressed again";
    held.note(plain(sf::Event::GainedFocus));
    EXPECT_FALSE(held.key(K::D));
    // Pressed again first, so that the last check shows the work of clear() and not of the lost
    // focus.
    held.note(keyEvent(sf::Event::KeyPressed, K::D));
    EXPECT_TRUE(held.key(K::D));
    held.clear();
    EXPECT_FALSE(held.key(K::D));
}
