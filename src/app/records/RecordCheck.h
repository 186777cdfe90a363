// Whether a record is what it says: a finished run of its level and difficulty, played without a
// cheat or the editor, which played again from its inputs ends on the very frame it recorded
// with the same state. A record is never believed for its name; a file edited, cut short or
// moved to another level's name is refused with the reason.
#pragma once

#include "app/records/GhostTrack.h"
#include "app/records/RecordName.h"
#include "app/replays/Replay.h"

#include <cstdint>
#include <filesystem>
#include <string>

struct RecordVerdict {
    bool verified = false;
    std::string reason;        // why not
    std::uint32_t frames = 0;  // the run's time, when verified
};

// The run of a replay that stands for the key: the fastest completed run of its level and
// difficulty recorded without a cheat; null, with why in `reason`, when there is none.
const ReplayRun* recordRunOf(const ReplayFile& file, const RecordKey& key, std::string& reason);

// The level file a record of the key is played on: the game's own level, or the copy of the
// player's level kept with the records, which must still hold what its name says.
std::string recordLevelFile(const RecordKey& key, std::string& problem);

// Checks a replay's bytes as the record of `key`; with a track, the hero of the run is kept in it.
RecordVerdict checkRecord(const std::string& bytes, const RecordKey& key, GhostTrack* track = nullptr);

// Checks a file of the records directory, the key read from its name.
RecordVerdict checkRecordFile(const std::filesystem::path& path, GhostTrack* track = nullptr);
