// The saved game ("save": level, difficulty, cheat flag and kill total on one line) and the
// completion markers written when the game is finished without cheating.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct FlowState;

struct SavedGame {
    int level = 1;          // the level to resume
    int difficulty = 0;
    bool cheatsUsed = false;
    int totalKills = 0;
};

inline constexpr const char* saveFileName = "save";

// "level difficulty cheats kills", four numbers and nothing else.
std::string saveText(const SavedGame& game);

// The game a save file's text holds, or nothing when it is not a loadable save: four whole
// numbers, a level from 1 to 7, a difficulty from 0 to 2, a cheat flag of 0 or 1 and a kill
// total that is not negative. Why it is not is put in `problem`.
std::optional<SavedGame> parseSave(std::string_view text, std::string& problem);

// Loads "save" into the flow and the kill total when it is loadable; otherwise logs why and
// changes nothing.
bool loadSavedGame(FlowState& flow);

// Writes "save" whole or not at all; false (and a log line) when it could not be written.
bool writeSavedGame(const SavedGame& game);

// The marker file of a difficulty and what it says.
struct CompletionMarker {
    const char* file;
    const char* text;
};
const CompletionMarker& completionMarker(int difficulty);
void writeCompletionMarker(int difficulty);

// Whether the hardest difficulty is on offer: a "badass" file can be read.
bool badassUnlocked();
