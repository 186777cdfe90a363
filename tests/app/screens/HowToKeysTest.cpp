// The how-to screen shows the keys the player bound, and every key a level needs.
#include "app/screens/HowToKeys.h"

#include <gtest/gtest.h>

namespace {

// Finds a row by its exact action text. The pointer goes into the caller's vector and lives only
// as long as that does; with no such row it is null, and the checks below use the result directly.
const HowToRow* rowOf(const std::vector<HowToRow>& rows, const std::string& action)
{
    for (const HowToRow& row : rows)
        if (row.action == action)
            return &row;
    return nullptr;
}

using Keys = std::vector<std::string>;

}  // namespace

TEST(HowToKeys, TheRowsFollowTheBindings)
{
    using K = sf::Keyboard;
    Bindings bindings = Bindings::defaults();
    struct Row {
        const char* action;
        Keys keys;
    } const defaults[] = {
        {"Run left", {"A", "J", "\u2190"}},
        {"Run right", {"D", "L", "\u2192"}},
        {"Jump", {"W", "SPACE", "I", "\u2191"}},
        {"Aim", {"MOUSE"}},
        {"Fire (hold it down)", {"LEFT BUTTON"}},
        {"Pause", {"P"}},
        {"Settings, while paused", {"O"}},
        {"Give up and try again", {"PAGE DOWN"}},
        {"Race again (T on the menu)", {"R"}},
        {"Window / full screen", {"ALT", "RETURN"}},
        {"Leave the level", {"ESCAPE"}},
    };
    const std::vector<HowToRow> rows = howToRows(bindings);
    // Stops here on a different count, since the loop indexes both tables by the same i and so
    // checks the order of rows too.
    ASSERT_EQ(rows.size(), std::size(defaults));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].action, defaults[i].action);
        EXPECT_EQ(rows[i].keys, defaults[i].keys) << defaults[i].action;
    }

    bind(bindings, Action::Jump, 0, Binding::key(K::X));
    // Fire has one default binding, so slot 1 adds a second label instead of replacing the first.
    bind(bindings, Action::Fire, 1, Binding::mouse(sf::Mouse::Right));
    bind(bindings, Action::Pause, 0, Binding::key(K::Numpad5));
    // An action with no bindings left keeps its row, which reads NONE.
    bindings.of(Action::GiveUp) = {};
    const std::vector<HowToRow> rebound = howToRows(bindings);
    EXPECT_EQ(rowOf(rebound, "Jump")->keys, (Keys{"X", "SPACE", "I", "\u2191"}));
    EXPECT_EQ(rowOf(rebound, "Fire (hold it down)")->keys, (Keys{"LEFT BUTTON", "RIGHT BUTTON"}));
    EXPECT_EQ(rowOf(rebound, "Pause")->keys, (Keys{"KEYPAD5"}));
    EXPECT_EQ(rowOf(rebound, "Give up and try again")->keys, (Keys{"NONE"}));
}

TEST(HowToKeys, EveryKeyHasACapLabel)
{
    // Starts at 0 because sf::Keyboard::Unknown is -1; KeyCount is one past the last named key.
    for (int code = 0; code < sf::Keyboard::KeyCount; ++code) {
        const std::string label = keycapLabel(Binding::key(static_cast<sf::Keyboard::Key>(code)));
        EXPECT_FALSE(label.empty()) << code;
    }
    EXPECT_EQ(keycapLabel(Binding::key(sf::Keyboard::Q)), "Q");
    EXPECT_EQ(keycapLabel(Binding::key(sf::Keyboard::LControl)), "CTRL");
    EXPECT_EQ(keycapLabel(Binding::mouse(sf::Mouse::Middle)), "MIDDLE BUTTON");
}
