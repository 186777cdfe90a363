// Key bindings: the defaults are the keys of old, a key taken from another action swaps, the
// game's own keys cannot be taken, and every key has a name that reads back.
#include "app/Bindings.h"

#include <gtest/gtest.h>

TEST(Bindings, TheTableFollowsTheActionsAndTheDefaultsAreTheKeysOfOld)
{
    using K = sf::Keyboard;
    for (int i = 0; i < actionCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<int>(actionTable()[i].action), i);
        for (const Binding& binding : actionTable()[i].defaults)
            EXPECT_FALSE(reservedBinding(binding));
    }
    const Bindings bindings = Bindings::defaults();
    const std::pair<Binding, Action> keysOfOld[] = {
        {Binding::key(K::A), Action::RunLeft},    {Binding::key(K::J), Action::RunLeft},
        {Binding::key(K::Left), Action::RunLeft}, {Binding::key(K::D), Action::RunRight},
        {Binding::key(K::L), Action::RunRight},   {Binding::key(K::Right), Action::RunRight},
        {Binding::key(K::W), Action::Jump},       {Binding::key(K::Space), Action::Jump},
        {Binding::key(K::I), Action::Jump},       {Binding::key(K::Up), Action::Jump},
        {Binding::mouse(sf::Mouse::Left), Action::Fire}, {Binding::key(K::PageDown), Action::GiveUp},
        {Binding::key(K::P), Action::Pause},
    };
    for (const auto& [binding, action] : keysOfOld)
        EXPECT_EQ(bindings.actionOf(binding), action) << bindingName(binding);
    EXPECT_FALSE(bindings.actionOf(Binding::key(K::K)));
}

TEST(Bindings, TakingAnotherActionsKeySwapsAndTheGamesKeysCannotBeTaken)
{
    using K = sf::Keyboard;
    Bindings bindings = Bindings::defaults();
    // Space to fire's second slot: jump gets what that slot had (nothing).
    EXPECT_EQ(bind(bindings, Action::Fire, 1, Binding::key(K::Space)), BindOutcome::Swapped);
    EXPECT_EQ(bindings.actionOf(Binding::key(K::Space)), Action::Fire);
    EXPECT_TRUE(bindings.of(Action::Jump)[1].empty());
    // W onto run left's A: jump gets A.
    EXPECT_EQ(bind(bindings, Action::RunLeft, 0, Binding::key(K::W)), BindOutcome::Swapped);
    EXPECT_EQ(bindings.actionOf(Binding::key(K::A)), Action::Jump);
    EXPECT_EQ(bindings.actionOf(Binding::key(K::W)), Action::RunLeft);
    // A free key.
    EXPECT_EQ(bind(bindings, Action::Pause, 1, Binding::key(K::K)), BindOutcome::Bound);
    // Within one action, its two slots trade places.
    EXPECT_EQ(bind(bindings, Action::Pause, 0, Binding::key(K::K)), BindOutcome::Swapped);
    EXPECT_EQ(bindings.of(Action::Pause)[0], Binding::key(K::K));
    EXPECT_EQ(bindings.of(Action::Pause)[1], Binding::key(K::P));

    // Fire's only button into an empty slot would leave fire with none; onto a key, fire gets that key.
    Bindings fresh = Bindings::defaults();
    fresh.of(Action::Jump)[3] = Binding();
    const Bindings keyless = fresh;
    EXPECT_EQ(bind(fresh, Action::Jump, 3, Binding::mouse(sf::Mouse::Left)), BindOutcome::LastKey);
    EXPECT_EQ(fresh, keyless);
    EXPECT_EQ(bind(fresh, Action::Jump, 2, Binding::mouse(sf::Mouse::Left)), BindOutcome::Swapped);
    EXPECT_EQ(fresh.of(Action::Fire)[0], Binding::key(K::I));
    // Pause is not needed to play: its only key may go.
    EXPECT_EQ(bind(fresh, Action::Jump, 3, Binding::key(K::P)), BindOutcome::Swapped);
    EXPECT_EQ(fresh.count(Action::Pause), 0);

    const Bindings before = bindings;
    for (const K::Key key : {K::Escape, K::Enter, K::LAlt, K::F12, K::End, K::PageUp}) {
        SCOPED_TRACE(bindingName(Binding::key(key)));
        EXPECT_EQ(bind(bindings, Action::Jump, 0, Binding::key(key)), BindOutcome::Reserved);
    }
    EXPECT_EQ(bindings, before);
}

TEST(Bindings, TheKeysOfTheShiftedCheatsMayBeBoundAndWithShiftStayTheCheats)
{
    using K = sf::Keyboard;
    Bindings bindings = Bindings::defaults();
    const K::Key cheatKeys[] = {K::Num1, K::Num2, K::Num3, K::Num4, K::T, K::X, K::Subtract};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bind(bindings, Action::Jump, i, Binding::key(cheatKeys[i])), BindOutcome::Bound);
    EXPECT_EQ(bind(bindings, Action::RunLeft, 0, Binding::key(K::T)), BindOutcome::Bound);
    EXPECT_EQ(bind(bindings, Action::RunRight, 0, Binding::key(K::X)), BindOutcome::Bound);
    EXPECT_EQ(bind(bindings, Action::Pause, 1, Binding::key(K::Subtract)), BindOutcome::Bound);
    for (const K::Key key : cheatKeys) {
        SCOPED_TRACE(bindingName(Binding::key(key)));
        EXPECT_TRUE(shiftedCheatKey(key));
        sf::Event press{};
        press.type = sf::Event::KeyPressed;
        press.key.code = key;
        EXPECT_FALSE(cheatChord(press));  // the binding's
        press.key.shift = true;
        EXPECT_TRUE(cheatChord(press));  // the cheat's
        press.type = sf::Event::KeyReleased;
        EXPECT_FALSE(cheatChord(press));
    }
    for (const K::Key key : {K::Num5, K::Num0, K::A, K::P, K::End})
        EXPECT_FALSE(shiftedCheatKey(key)) << bindingName(Binding::key(key));
}

TEST(Bindings, EveryKeyAndButtonHasANameThatReadsBack)
{
    int named = 0;
    for (int code = 0; code < sf::Keyboard::KeyCount; ++code) {
        const Binding key = Binding::key(static_cast<sf::Keyboard::Key>(code));
        const std::string name = bindingName(key);
        ASSERT_FALSE(name.empty()) << code;
        EXPECT_EQ(name.find_first_of(", "), std::string::npos) << name;  // the file separates with commas
        EXPECT_EQ(parseBinding(name), key) << name;
        ++named;
    }
    for (int button = 0; button < sf::Mouse::ButtonCount; ++button) {
        const Binding mouse = Binding::mouse(static_cast<sf::Mouse::Button>(button));
        EXPECT_EQ(parseBinding(bindingName(mouse)), mouse);
    }
    EXPECT_EQ(parseBinding("w"), Binding::key(sf::Keyboard::W));
    EXPECT_FALSE(parseBinding("Shift"));
    EXPECT_FALSE(parseBinding(""));
}
