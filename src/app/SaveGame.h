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

// Far beyond any game played, and far from where the counters that add to it would overflow.
inline constexpr int mostKills = 100'000'000;

// The kill total after a level, held at mostKills.
int addKills(int total, int kills);

// "level difficulty cheats kills", four numbers and nothing else.
std::string saveText(const SavedGame& game);

// The game a save file's text holds, or nothing when it is not a loadable save: four whole
// numbers, a level the game has (1 to 8, the bonus level included), a difficulty from 0 to 2, a
// cheat flag of 0 or 1 and a kill total from 0 to mostKills. Why it is not is put in `problem`.
std::optional<SavedGame> parseSave(std::string_view text, std::string& problem);

// The game "save" holds, or nothing with why in `problem`.
std::optional<SavedGame> readSavedGame(std::string& problem);

// Loads "save" into the flow and the kill total when it is loadable; otherwise logs why and
// changes nothing.
bool loadSavedGame(FlowState& flow);

// Writes "save" whole or not at all; false, with the reason in `problem` and a log line, when it
// could not be written. A game that could not be loaded again is never written: a good save is
// never replaced by one that cannot be loaded.
bool writeSavedGame(const SavedGame& game, std::string& problem);

// The marker file of a difficulty and what it says.
struct CompletionMarker {
    const char* file;
    const char* text;
};
const CompletionMarker& completionMarker(int difficulty);
void writeCompletionMarker(int difficulty);

// Whether the hardest difficulty is on offer: a "badass" file can be read.
bool badassUnlocked();
