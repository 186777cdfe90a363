// The player's best runs, level by level and difficulty by difficulty, as the records directory
// holds them: each file checked the first time the game asks for it and again whenever it
// changed, and only a run that checks is ever a best. A finished run faster than the best
// becomes the new record once it checks too.
#pragma once

#include "app/records/GhostTrack.h"
#include "app/records/RecordName.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct FlowState;

struct BestRun {
    std::uint32_t frames = 0;
    GhostTrack track;  // kept for the level asked for last only
};

class RecordBook {
public:
    // The game's book of the session.
    static RecordBook& session();

    // The verified best of the key, or null; the ghost's track only for the key asked for last.
    const BestRun* best(const RecordKey& key);
    // The same without the ghost's track, for a list of times.
    const BestRun* bestTime(const RecordKey& key);

    // A finished run, played without a cheat: kept as the record when it is faster than the best
    // and checks. True when it became the record; otherwise why not in `problem` (empty when it
    // was simply not faster). A level of the player's own is copied beside its records from
    // `ownLevelFile` the first time.
    bool offer(const RecordKey& key, const std::string& replayBytes, std::uint32_t frames,
               const std::string& ownLevelFile, std::string& problem);

private:
    struct Entry {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::optional<BestRun> best;
        bool tracked = false;  // best->track was taken
    };
    Entry* checked(const RecordKey& key, bool withTrack);

    std::map<std::string, Entry> entries_;  // by file name
};

// The files of the records directory that have a record's name, by name, in order; checked or not.
std::map<std::string, RecordKey> recordFilesOnDisk();

// The key a level run of the flow is recorded under: none for the credits and for a recording
// played back. A level file of the player's own is read for its digest; nothing when it cannot be.
std::optional<RecordKey> recordKeyOf(const FlowState& flow);
