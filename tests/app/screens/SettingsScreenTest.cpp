// The settings screen's rows: moving, changing, binding and what a pad may and may not do.
#include "app/screens/SettingsScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = sf::Keyboard;

// Sends one key through the same handler that takes mouse buttons. The result tells what kind of
// setting changed, while the row, slot, capture and message stay in the model, so the outcome of a
// press depends on those before it.
SettingsChange press(SettingsModel& model, K::Key key, bool fromPad = false)
{
    return handleSettingsPress(model, Binding::key(key), fromPad);
}

}  // namespace

TEST(SettingsScreen, ArrowsChooseAndChangeReturnSetsEscapeLeaves)
{
    SettingsModel model;
    EXPECT_EQ(press(model, K::Left), SettingsChange::MusicVolume);
    EXPECT_EQ(model.settings.musicVolume, 90);
    // Five steps up from 90 must end at 100 and not beyond it: the arrows stop at the limit, where
    // Return goes round to 0.
    for (int i = 0; i < 5; ++i)
        press(model, K::Right);
    EXPECT_EQ(model.settings.musicVolume, 100);  // held at the top
    EXPECT_EQ(press(model, K::Enter), SettingsChange::MusicVolume);
    EXPECT_EQ(model.settings.musicVolume, 0);  // Return steps round
    // The first row is an end too: Up stays on it and does not wrap to the last.
    press(model, K::Up);
    EXPECT_EQ(model.row, 0);
    press(model, K::Down);
    // Space does what Return does. The effects volume was not touched before, so stepping round to
    // 0 shows that it starts at the top.
    EXPECT_EQ(press(model, K::Space), SettingsChange::EffectsVolume);
    EXPECT_EQ(model.settings.effectsVolume, 0);
    press(model, K::Down);
    EXPECT_EQ(press(model, K::Enter), SettingsChange::Fullscreen);
    EXPECT_FALSE(model.settings.fullscreen);
    press(model, K::Down);
    EXPECT_EQ(press(model, K::Right), SettingsChange::Scale);
    EXPECT_EQ(model.settings.scale, ScaleMode::Integer);
    press(model, K::Down);
    EXPECT_EQ(settingsCaption(model.row), "Soften white flashes");
    EXPECT_EQ(press(model, K::Enter), SettingsChange::Flashes);
    EXPECT_TRUE(model.settings.softFlashes);
    EXPECT_EQ(settingsValueText(model, model.row), "yes");
    // The walk has reached row 4, so twenty more presses get to row 24 at most. With more than 25
    // rows this count has to grow, or the last row is not reached and the stop there goes
    // untested.
    for (int i = 0; i < 20; ++i)
        press(model, K::Down);
    EXPECT_EQ(model.row, settingsRowCount - 1);
    EXPECT_EQ(press(model, K::Escape), SettingsChange::Leave);
}

// One long walk over a single model. Jump's slot 1 holds in turn Space, D, the right mouse button
// and nothing, and the later steps rely on what the earlier ones left there.
TEST(SettingsScreen, BindingAKeySwapsRefusesTheGamesOwnAndIgnoresThePad)
{
    SettingsModel model;
    model.row = actionRow(Action::Jump);
    // On an action's row, Left and Right move between its slots instead of changing a value.
    press(model, K::Right);
    EXPECT_EQ(model.slot, 1);  // Space's slot
    // Return opens the capture: the next press is taken as the new binding and no longer as a
    // command.
    press(model, K::Enter);
    ASSERT_TRUE(model.capturing);
    // The pad's A stands for Space: it chooses, it is never bound.
    EXPECT_EQ(press(model, K::Space, true), SettingsChange::None);
    EXPECT_TRUE(model.capturing);
    // A refused key leaves the capture open, so that another can be pressed at once.
    EXPECT_EQ(press(model, K::F12), SettingsChange::None);
    EXPECT_NE(model.message.find("F12 is the game's own"), std::string::npos) << model.message;
    EXPECT_TRUE(model.capturing);
    // D is run right's: the two trade.
    EXPECT_EQ(press(model, K::D), SettingsChange::Bindings);
    EXPECT_FALSE(model.capturing);
    EXPECT_EQ(model.settings.bindings.of(Action::Jump)[1], Binding::key(K::D));
    // Space was in the slot that D took, so it goes to run right in exchange and neither action
    // loses a key.
    EXPECT_EQ(model.settings.bindings.actionOf(Binding::key(K::Space)), Action::RunRight);
    EXPECT_NE(model.message.find("Run right"), std::string::npos) << model.message;
    // A mouse button too; Escape while waiting keeps the slot.
    press(model, K::Enter);
    // Goes straight to the handler, as press() can only wrap keys.
    EXPECT_EQ(handleSettingsPress(model, Binding::mouse(sf::Mouse::Right), false), SettingsChange::Bindings);
    EXPECT_EQ(model.settings.bindings.of(Action::Jump)[1], Binding::mouse(sf::Mouse::Right));
    press(model, K::Enter);
    // The same key that leaves the screen elsewhere only ends the capture here.
    press(model, K::Escape);
    EXPECT_FALSE(model.capturing);
    EXPECT_EQ(model.settings.bindings.of(Action::Jump)[1], Binding::mouse(sf::Mouse::Right));
    // Delete clears the slot; the last row brings the defaults back.
    EXPECT_EQ(press(model, K::Delete), SettingsChange::Bindings);
    EXPECT_TRUE(model.settings.bindings.of(Action::Jump)[1].empty());
    // Fire's only button may not go, nor go to jump and leave fire with none.
    model.row = actionRow(Action::Fire);
    model.slot = 0;
    // Both refusals below are measured against this copy, so that neither may change a binding,
    // not even in another row.
    const Bindings before = model.settings.bindings;
    EXPECT_EQ(press(model, K::Delete), SettingsChange::None);
    EXPECT_NE(model.message.find("Fire needs a key"), std::string::npos) << model.message;
    model.row = actionRow(Action::Jump);
    model.slot = 1;
    press(model, K::Enter);
    // Jump's slot 1 was emptied above, so a trade would give Fire nothing in return for its only
    // button. That is why this is refused, although D could be taken from run right.
    EXPECT_EQ(handleSettingsPress(model, Binding::mouse(sf::Mouse::Left), false), SettingsChange::None);
    EXPECT_NE(model.message.find("MouseLeft is the only key for Fire"), std::string::npos) << model.message;
    EXPECT_EQ(model.settings.bindings, before);
    // Closes the capture begun for Jump, so that the next Delete is a command again and not a key
    // to bind.
    press(model, K::Escape);
    // Give up needs none.
    model.row = actionRow(Action::GiveUp);
    model.slot = 0;
    EXPECT_EQ(press(model, K::Delete), SettingsChange::Bindings);
    model.row = settingsRowCount - 1;
    EXPECT_EQ(settingsCaption(model.row), "Reset keys to defaults");
    EXPECT_EQ(press(model, K::Enter), SettingsChange::Bindings);
    EXPECT_EQ(model.settings.bindings, Bindings::defaults());
    EXPECT_EQ(model.message, "Every action has its default keys again.");
}

TEST(SettingsScreen, RowsShowTheirValues)
{
    SettingsModel model;
    model.settings.musicVolume = 70;
    EXPECT_EQ(settingsValueText(model, 0), "70 %");
    EXPECT_EQ(settingsCaption(actionRow(Action::Fire)), "Fire");
    // Each of the slots is shown, with a dash for the empty one, so the columns keep their places
    // when a slot is cleared.
    EXPECT_EQ(settingsValueText(model, actionRow(Action::RunLeft)), "A   J   Left   -");
}

TEST(SettingsScreen, TheLanguageRowStepsThroughTheSystemsAndEveryLanguage)
{
    SettingsModel model;
    // Looks for the row by its caption, so rows may be put in before it. The caption has to exist:
    // Down stops at the last row, and the loop ends only when it is found.
    while (settingsCaption(model.row) != "Language")
        press(model, K::Down);
    std::vector<std::string> seen;
    // Six steps make one full round, through the five languages and back to the system's entry.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(press(model, K::Right), SettingsChange::Language);
        seen.push_back(model.settings.language);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"en", "de", "fr", "es", "ru", ""}));
    // Stepping left from the system's entry wraps round to the last language.
    press(model, K::Left);
    EXPECT_EQ(model.settings.language, "ru");
    EXPECT_EQ(settingsValueText(model, model.row), "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9");
    // Return steps forward as Right does, from the last language on to the system's entry.
    press(model, K::Enter);
    // The system's, named by the language it stands for.
    EXPECT_EQ(settingsValueText(model, model.row).rfind("system (", 0), 0u) << settingsValueText(model, model.row);
}
