// The menus: the start screen, the difficulty choice and the how-to screen over a growing
// nuclear blast, sharing one loop until a game, a level, the credits or a saved game is chosen.
#pragma once

#include "app/FrameInput.h"

struct FlowState;

enum class MenuState { Start = 0, Difficulty = 1, HowTo = 2 };

// What a key did on the menus.
enum class MenuEffect {
    None,
    StateChanged,  // another screen, or a new game begun
    Exit,          // Escape on the start screen: the game ends
    LoadGame,      // F1 on the start screen
    Settings,      // O on the start screen
    TimeAttack,    // T on the start screen: the list of levels to race
    Chosen,        // a difficulty, a level or the credits: the menus are done
};

struct MenuReaction {
    MenuEffect effect = MenuEffect::None;
    const char* voice = nullptr;  // the chosen difficulty's line
    // The rest of this frame's events wait for the next frame.
    bool waitForNextFrame() const
    {
        return effect != MenuEffect::None && effect != MenuEffect::LoadGame && effect != MenuEffect::Settings &&
               effect != MenuEffect::TimeAttack;
    }
};

struct MenuModel {
    MenuState state = MenuState::Start;
    bool badassUnlocked = false;
};

// The flow state the menus start from: no level yet, the easiest difficulty, no credits.
void enterMenus(FlowState& flow);

// One key press on the menus, applied to the flow state.
MenuReaction handleMenuKey(MenuModel& menu, FlowState& flow, const KeyPress& key);

// The picture of a menu screen: with the pad's buttons on it when a pad is connected.
const char* menuPicture(MenuState state, bool badassUnlocked, bool pad);

// Runs the menus until a choice is made or the window is closed.
void runMenus(FlowState& flow);
