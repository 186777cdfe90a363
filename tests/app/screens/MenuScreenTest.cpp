// The menu's keys on each of its screens.
#include "app/screens/MenuScreen.h"

#include "app/FlowState.h"
#include "app/Globals.h"

#include <gtest/gtest.h>

namespace {

// Builds a press for the tables below. The braces fill KeyPress in the order of its members, so
// its second one stays false in each test here and only control and shift can be set.
KeyPress key(sf::Keyboard::Key code, bool control = false, bool shift = false)
{
    return {code, false, control, shift};
}

}  // namespace

TEST(MenuKeys, EachScreenAnswersItsKeys)
{
    using K = sf::Keyboard;
    // One case: the screen and key to start from, then what must hold afterwards. A level of -1
    // means the key left the level as it was after enterMenus, and a null voice means that the
    // reaction must carry none. State and after are equal wherever a key does its work without
    // changing the screen, as F1 does when it loads or chooses.
    struct Row {
        const char* name;
        MenuState state;
        bool badass;
        KeyPress key;
        MenuEffect effect;
        MenuState after;
        int level, difficulty;
        bool credits, cheats;
        const char* voice;
    } const rows[] = {
        {"Escape on the start screen ends the game", MenuState::Start, false, key(K::Escape), MenuEffect::Exit,
         MenuState::Start, -1, 0, false, true, nullptr},
        {"Space begins a new game", MenuState::Start, false, key(K::Space), MenuEffect::StateChanged,
         MenuState::Difficulty, 1, 0, false, true, nullptr},
        {"h shows how to play", MenuState::Start, false, key(K::H), MenuEffect::StateChanged, MenuState::HowTo, 1, 0,
         false, true, nullptr},
        {"c plays the credits at level -1", MenuState::Start, false, key(K::C), MenuEffect::Chosen, MenuState::Start,
         -1, 0, true, true, nullptr},
        {"F1 loads", MenuState::Start, false, key(K::F1), MenuEffect::LoadGame, MenuState::Start, -1, 0, false, true,
         nullptr},
        {"Escape goes back from the difficulties", MenuState::Difficulty, false, key(K::Escape),
         MenuEffect::StateChanged, MenuState::Start, -1, 0, false, true, nullptr},
        {"Escape goes back from how to play", MenuState::HowTo, false, key(K::Escape), MenuEffect::StateChanged,
         MenuState::Start, -1, 0, false, true, nullptr},
        {"F1 chooses the easiest", MenuState::Difficulty, false, key(K::F1), MenuEffect::Chosen,
         MenuState::Difficulty, -1, 0, false, false, "./sounds/menu/puppies.ogg"},
        {"F2 the middle one", MenuState::Difficulty, false, key(K::F2), MenuEffect::Chosen, MenuState::Difficulty,
         -1, 1, false, false, "./sounds/menu/steel2.ogg"},
        {"F3 is locked", MenuState::Difficulty, false, key(K::F3), MenuEffect::None, MenuState::Difficulty, -1, 0,
         false, true, nullptr},
        {"F3 once unlocked", MenuState::Difficulty, true, key(K::F3), MenuEffect::Chosen, MenuState::Difficulty, -1,
         2, false, false, "./sounds/menu/oneManArmy.ogg"},
        {"difficulty keys mean nothing elsewhere", MenuState::HowTo, true, key(K::F2), MenuEffect::None,
         MenuState::HowTo, -1, 0, false, true, nullptr},
        {"c means nothing on the difficulties", MenuState::Difficulty, false, key(K::C), MenuEffect::None,
         MenuState::Difficulty, -1, 0, false, true, nullptr},
        {"Control+Shift+8 selects level 8 anywhere", MenuState::HowTo, false, key(K::Num8, true, true),
         MenuEffect::Chosen, MenuState::HowTo, 8, 0, false, true, nullptr},
        {"Control+Shift+3 on the start screen", MenuState::Start, false, key(K::Num3, true, true),
         MenuEffect::Chosen, MenuState::Start, 3, 0, false, true, nullptr},
        {"Shift+8 alone is nothing", MenuState::Start, false, key(K::Num8, false, true), MenuEffect::None,
         MenuState::Start, -1, 0, false, true, nullptr},
        {"Control+Shift+9 is no level", MenuState::Start, false, key(K::Num9, true, true), MenuEffect::None,
         MenuState::Start, -1, 0, false, true, nullptr},
    };
    // Flow and menu are made afresh for each row, so rows can be added or reordered freely. The
    // kill count is a global and has to be set again each time.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FlowState flow;
        flow.cheatsUsed = true;  // a finished game's flag, cleared only by choosing a difficulty
        enterMenus(flow);
        // A count other than 0 shows whether a key resets it.
        totalKills = 55;
        // The second member unlocks the hardest difficulty. The two F3 rows differ in their start
        // only by it: false gives None, true gives Chosen with difficulty 2.
        MenuModel menu{row.state, row.badass};
        const MenuReaction reaction = handleMenuKey(menu, flow, row.key);
        EXPECT_EQ(reaction.effect, row.effect);
        EXPECT_EQ(menu.state, row.after);
        EXPECT_EQ(flow.level, row.level);
        EXPECT_EQ(flow.difficulty, row.difficulty);
        EXPECT_EQ(flow.creditsMode, row.credits);
        EXPECT_EQ(flow.cheatsUsed, row.cheats);
        // The text is compared and not the pointer. A null voice needs the branch of its own,
        // because there is no text to compare with.
        if (row.voice)
            EXPECT_STREQ(reaction.voice, row.voice);
        else
            EXPECT_EQ(reaction.voice, nullptr);
        // Beginning a new game is the one thing here that clears the kills. Loading, choosing a
        // difficulty and selecting a level keep the 55.
        EXPECT_EQ(totalKills, row.key.code == K::Space ? 0 : 55);
        // Among the rows that hold Control, 8 and 3 end in Chosen and 9 ends in None, so just the
        // two real level selections mark the level as cheated. Choosing a difficulty is Chosen
        // too, but without Control.
        const bool selected = row.key.control && row.effect == MenuEffect::Chosen;
        EXPECT_EQ(flow.cheatedThisLevel, selected);
    }
}

// Going back does not undo what Space did to the flow. In the table above, Escape on the
// difficulties leaves level -1, because there no Space came first; here the 1 and the cleared
// kills stay.
TEST(MenuKeys, SpaceThenEscapeStartsNoGameButKeepsLevelOneAndNoKills)
{
    FlowState flow;
    enterMenus(flow);
    totalKills = 12;
    MenuModel menu;
    handleMenuKey(menu, flow, key(sf::Keyboard::Space));
    handleMenuKey(menu, flow, key(sf::Keyboard::Escape));
    EXPECT_EQ(menu.state, MenuState::Start);
    EXPECT_EQ(flow.level, 1);
    EXPECT_EQ(totalKills, 0);
}
