/*
 * Keeps the verdicts on record files in a map by file name, so that a run is played again only
 * when its file's time or size changed or its ghost is newly wanted. Both lookups share one
 * routine that makes this comparison and fills the map. An offered run is checked from memory and
 * written only once it verified, and its verdict then goes into the same map. The pointers handed
 * out lead into that map, so a later call may change or remove what they point to.
 */
#include "app/records/RecordBook.h"

#include "app/AtomicFile.h"
#include "app/FlowState.h"
#include "app/InputFile.h"
#include "app/records/RecordCheck.h"
#include "app/records/RunTime.h"
#include "map/Map.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

std::filesystem::path recordPath(const RecordKey& key)
{
    return std::filesystem::path(recordsDirectory) / recordFileName(key);
}

}  // namespace

RecordBook& RecordBook::session()
{
    static RecordBook book;
    return book;
}

// Null means that the file's time or size could not be read. An entry without `best` means that
// the file is there but was refused.
RecordBook::Entry* RecordBook::checked(const RecordKey& key, bool withTrack)
{
    const std::filesystem::path path = recordPath(key);
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    if (error) {
        // Forgetting the entry makes a file that comes back later be checked afresh.
        entries_.erase(path.filename().string());
        return nullptr;
    }
    const auto known = entries_.find(path.filename().string());
    // A refused file needs no second check for either kind of request, so it is not played again
    // until it changes. A good one first checked without a track is played once more when a track
    // is wanted.
    if (known != entries_.end() && known->second.size == size && known->second.written == written &&
        (!withTrack || known->second.tracked || !known->second.best))
        return &known->second;
    Entry& entry = entries_[path.filename().string()];
    // Set before the check, so that a refused file keeps no best from its earlier content and its
    // refusal is remembered under the new time and size.
    entry = Entry{written, size, std::nullopt, withTrack};
    GhostTrack track;
    const RecordVerdict verdict = checkRecordFile(path, withTrack ? &track : nullptr);
    if (!verdict.verified) {
        std::cout << "RecordBook: " << path.string() << " is no record: " << verdict.reason << std::endl;
        return &entry;
    }
    entry.best = BestRun{verdict.frames, std::move(track)};
    std::cout << "RecordBook: " << path.string() << " verified, " << formatRunTime(verdict.frames) << std::endl;
    return &entry;
}

// Other entries stay where they are in the map, but asking for another key empties the track
// behind a pointer returned earlier.
const BestRun* RecordBook::best(const RecordKey& key)
{
    // One ghost in memory at a time: the others' tracks go.
    const std::string name = recordFileName(key);
    for (auto& [file, entry] : entries_)
        if (file != name && entry.tracked) {
            // With the mark gone, the next best() for that file plays it again, while bestTime()
            // still answers from the map.
            entry.tracked = false;
            if (entry.best)
                entry.best->track = GhostTrack();
        }
    const Entry* entry = checked(key, true);
    return entry && entry->best ? &*entry->best : nullptr;
}

const BestRun* RecordBook::bestTime(const RecordKey& key)
{
    const Entry* entry = checked(key, false);
    return entry && entry->best ? &*entry->best : nullptr;
}

// The comparison of times comes before the costly check, and the record is written last, so a run
// that is turned away leaves the old record file as it was.
bool RecordBook::offer(const RecordKey& key, const std::string& replayBytes, std::uint32_t frames,
                       const std::string& ownLevelFile, std::string& problem)
{
    problem.clear();
    const Entry* now = checked(key, false);
    // A tie keeps the old record: against a best of 1200 frames a run of 1200 is turned away and
    // one of 1199 goes on. `problem` stays empty here, which tells the caller that the run was
    // just not faster.
    if (now && now->best && now->best->frames <= frames)
        return false;
    GhostTrack track;
    const bool ownLevel = key.level == ownLevelNumber;
    std::error_code error;
    std::filesystem::create_directories(recordsDirectory, error);
    if (error) {
        problem = "cannot make the directory " + std::string(recordsDirectory) + ": " + error.message();
        return false;
    }
    // The level it was played on goes first: a record is checked on it.
    if (ownLevel && !std::filesystem::exists(ownLevelCopy(key.levelId), error)) {
        // The file is read anew and may differ from what was played, so its digest must match the
        // key before it is stored under that id.
        const std::optional<std::string> level = readInputFile(ownLevelFile, largestLevelFile, "level", problem);
        if (!level || ownLevelId(*level) != key.levelId) {
            problem = "the level file " + ownLevelFile + (level ? " changed while it was played" : " " + problem);
            return false;
        }
        if (!writeFileAtomically(ownLevelCopy(key.levelId), *level)) {
            problem = "cannot write " + ownLevelCopy(key.levelId) + ": " + std::strerror(errno);
            return false;
        }
    }
    const RecordVerdict verdict = checkRecord(replayBytes, key, &track);
    if (!verdict.verified) {
        problem = "the run does not check: " + verdict.reason;
        return false;
    }
    const std::filesystem::path path = recordPath(key);
    if (!writeFileAtomically(path.string(), replayBytes)) {
        problem = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    // The entry takes the time and size of the file just written, so the next lookup finds them
    // unchanged and plays nothing.
    Entry& entry = entries_[path.filename().string()];
    entry.written = std::filesystem::last_write_time(path, error);
    entry.size = replayBytes.size();
    // The time is the one counted in the checked replay, not the `frames` the caller gave.
    entry.best = BestRun{verdict.frames, std::move(track)};
    entry.tracked = true;
    return true;
}

// Passing the error code makes a missing directory an empty walk, and so an empty map, rather than
// an exception.
std::map<std::string, RecordKey> recordFilesOnDisk()
{
    std::map<std::string, RecordKey> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(recordsDirectory, error))
        if (const std::optional<RecordKey> key = parseRecordFileName(entry.path().filename().string()))
            files.emplace(entry.path().filename().string(), *key);
    return files;
}

std::optional<RecordKey> recordKeyOf(const FlowState& flow)
{
    if (flow.creditsMode || flow.playback)
        return std::nullopt;
    RecordKey key;
    key.difficulty = flow.difficulty;
    // Without a level file the run is on one of the game's levels, whose number is enough, and
    // `levelId` stays empty.
    if (flow.levelFile.empty()) {
        key.level = flow.level;
        return key;
    }
    std::string problem;
    const std::optional<std::string> bytes = readInputFile(flow.levelFile, largestLevelFile, "level", problem);
    if (!bytes)
        return std::nullopt;
    key.level = ownLevelNumber;
    key.levelId = ownLevelId(*bytes);
    return key;
}
