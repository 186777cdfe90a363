// Which levels a player may race alone: those finished in a game saved or finished on that
// difficulty, and those with a record there. Racing writes no save and unlocks nothing.
#pragma once

#include "app/records/RecordName.h"
#include "app/SaveGame.h"

#include <optional>
#include <vector>

// The levels on offer on a difficulty, in order: the levels before a saved game's (a cheated
// game's save says nothing, as it may have skipped them), every campaign level once a game was
// finished on it, and each level a record names.
std::vector<int> finishedLevels(int difficulty, const std::optional<SavedGame>& save, bool gameFinished,
                                const std::vector<RecordKey>& records);

// The same from the player's files: the save, the completion markers and the records directory.
std::vector<int> timeAttackLevels(int difficulty);
