// The settings screen, from the start menu and from a paused level: the two volumes, full
// screen at start, the scaling, the softened flashes, the timer, the ghost, the language and the
// key bindings, changed with the
// arrows, Return and Delete (or the pad's d-pad and A) and written to the settings file as they
// change; a file that cannot be written is said on the screen.
#pragma once

#include "app/SettingsFile.h"

#include <optional>
#include <string>

// The screen's rows, top to bottom: eight settings, the actions, and the defaults.
inline constexpr int settingsRowCount = 8 + actionCount + 1;
int actionRow(Action action);

struct SettingsModel {
    Settings settings;
    int row = 0;
    int slot = 0;                      // of an action's bindings
    std::optional<Action> capturing;  // waiting for the key or button of this action's slot
    std::string message;              // what the last change did, when it needs saying
    std::string notSaved;             // why the settings file could not be written, while it could not
};

// What a press did, so the screen can make it heard or seen.
enum class SettingsChange {
    None,
    Moved,
    MusicVolume,
    EffectsVolume,
    Fullscreen,
    Scale,
    Flashes,
    Timer,
    Ghost,
    Language,
    Bindings,
    Leave
};

// One key (or mouse button) pressed on the screen. `fromPad` presses choose and change but are
// never bound: the pad's buttons are fixed.
SettingsChange handleSettingsPress(SettingsModel& model, Binding pressed, bool fromPad);

// The text of a row's value ("80 %", "yes", "A  J  Left").
std::string settingsValueText(const SettingsModel& model, int row);
std::string settingsCaption(int row);

// Runs the screen until Escape or a closed window; the changes are applied and written to the
// settings file as they are made. `musicTrack` plays while the music row
// is chosen, so its volume is heard.
void runSettings(const char* musicTrack);
