// The end-of-level screen: the statistics of a completed level (or its failure), and the
// choice to go on, go back to the menus or save.
#pragma once

#include <array>
#include <optional>
#include <string>

struct FlowState;
struct LevelStats;

// "mm:ss" of whole minutes and seconds, each at least two digits: 125.9 s is "02:05".
std::string formatLevelTime(float seconds);
// Hits per shot in percent with two decimals: "64.25%", "0.00%" with no shot fired.
std::string formatAccuracy(int shots, int hits);
// Damage dealt per damage taken with two decimals; with none taken "0" when none was dealt
// either, else the infinity sign.
std::string formatDamageRatio(float dealt, float taken);

// The level's time in the game's frames, "1:23.45", and for a finished level what it is against:
// the best before it ("BEST 1:20.00"), "NEW RECORD", or nothing when there is no best.
struct ExactTime {
    std::string time, against;
};
ExactTime exactTime(const FlowState& flow);

// The six lines: level, time, kills with the earlier levels', accuracy, damage ratio, score.
std::array<std::string, 6> statisticsLines(int level, const LevelStats& stats, int earlierKills);

// The screen's picture: the failure, or the statistics with the cheater's stamp or without, and
// with no next level on offer where the game ends; with the pad's buttons when one is connected.
std::string levelEndPicture(const FlowState& flow, bool pad);

enum class LevelEndKey { Space, Escape, Closed };

// Leaving the screen: a completed level moves on to the next with Space or Escape. True when
// the game goes on directly (Space), false for the menus.
bool leaveLevelEnd(int& level, bool completed, LevelEndKey key);

// What the save written from this screen holds; nothing when no level follows (the campaign's
// last level without a cheat, the bonus level, a level of the player's own), as such a save
// could not be loaded.
struct SavedGame;
std::optional<SavedGame> levelEndSave(const FlowState& flow, int kills);

// What F1 did, for the line under the statistics.
struct SaveOutcome {
    bool saved = false;
    std::string caption;  // "SAVED", or "NOT SAVED: " and why
};
SaveOutcome saveFromLevelEnd(const FlowState& flow, int kills);

// Runs the screen after a level that was neither quit nor the credits; true to go on directly.
bool runLevelEnd(FlowState& flow);
