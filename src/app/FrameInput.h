// One frame's input to a running level, as one value: the window's event pump builds it in
// play, a replay or a bot builds it directly.
#pragma once

#include "map/Block.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <optional>
#include <vector>

struct KeyPress {
    sf::Keyboard::Key code = sf::Keyboard::Unknown;
    bool alt = false;
    bool control = false;
    bool shift = false;
};

// What the level editor reads of the keys and buttons held now.
struct EditorHeld {
    bool palette = false;   // V
    bool enemies = false;   // B
    bool powerUps = false;  // N
    bool specials = false;  // M
    bool paint = false;     // left button
    bool clear = false;     // right button
    std::optional<BlockType> type;  // the collision type of the type key held
    sf::Vector2i pixel;     // the mouse on the 800 x 600 picture, whatever the window's size

    bool operator==(const EditorHeld&) const = default;
};

struct FrameInput {
    int held = 0;               // the hero's input bits for the keys and buttons held now
    sf::Vector2f mouse;         // the mouse point in world coordinates
    std::vector<KeyPress> keys; // key presses of this frame in arrival order; Alt+Return never
    bool closed = false;        // the window was closed during this frame
    EditorHeld editor;          // read only while the editor is on
};
