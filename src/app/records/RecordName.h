// Where a level's best run is kept: "records/level<N>-d<D>.rpl" in the game's own directory for
// the game's levels, and for a level file of the player's own the first 16 hex digits of its
// SHA-256 in place of "level<N>", with that level file kept beside it as "<digits>.lvl", so the
// record can be played again wherever the level was loaded from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* recordsDirectory = "records";

// The level number a run of a level file of the player's own is recorded with.
inline constexpr int ownLevelNumber = 0;

struct RecordKey {
    int level = 1;          // the game's level, or ownLevelNumber
    std::string levelId;    // for a level of the player's own: 16 hex digits
    int difficulty = 0;

    bool operator==(const RecordKey&) const = default;
};

// "level3-d1.rpl", "0123456789abcdef-d0.rpl".
std::string recordFileName(const RecordKey& key);
// The key a file name stands for, or nothing when it is no record's name.
std::optional<RecordKey> parseRecordFileName(std::string_view name);

// The 16 hex digits a level file of the player's own is known by.
std::string ownLevelId(std::string_view levelBytes);
// "records/<id>.lvl": the copy of the player's level its records are played on.
std::string ownLevelCopy(const std::string& levelId);
// "level 3", or "level file 0123456789abcdef", for messages.
std::string recordLevelName(const RecordKey& key);
