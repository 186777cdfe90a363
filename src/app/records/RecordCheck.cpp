/*
 * Judges a replay as a record by parsing it, choosing the run that fits the key, finding the level
 * file and playing the run again from its inputs. Each stage hands its result to the next or ends
 * the check with a reason. The hero's poses are gathered in a local track and moved to the
 * caller's at the very end, so a refusal leaves that one untouched.
 */
#include "app/records/RecordCheck.h"

#include "actors/Player.h"
#include "app/DataFiles.h"
#include "app/Globals.h"
#include "app/InputFile.h"
#include "app/LevelRun.h"
#include "app/LevelTable.h"
#include "app/PlayedAside.h"
#include "app/replays/ReplayRunner.h"
#include "world/World.h"

namespace {

// A record is one level's run: no file of the game's readers is larger than a replay may be.
constexpr std::uintmax_t largestRecord = std::uintmax_t{64} << 20;

RecordVerdict refused(std::string reason)
{
    RecordVerdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

}  // namespace

// The result points into `file.runs`, so `file` must outlive it. The two flags note how far the
// runs got through the tests, so that the reason names the first test that none of them passed.
const ReplayRun* recordRunOf(const ReplayFile& file, const RecordKey& key, std::string& reason)
{
    const ReplayRun* best = nullptr;
    bool levelPlayed = false, finished = false;
    for (const ReplayRun& run : file.runs) {
        const ReplayRunStart& start = run.start;
        if (start.creditsMode || start.level != key.level || start.difficulty != key.difficulty)
            continue;
        levelPlayed = true;
        if (run.end != RunEnd::Completed)
            continue;
        finished = true;
        if (start.cheatedThisLevel)
            continue;
        // Of two equally short runs the earlier one stays, as only a shorter one replaces it.
        if (!best || run.frames.size() < best->frames.size())
            best = &run;
    }
    if (!best) {
        const std::string what = recordLevelName(key) + " on difficulty " + std::to_string(key.difficulty);
        reason = !levelPlayed ? "it holds no run of " + what
                 : !finished  ? "it holds no finished run of " + what
                              : "every finished run of " + what + " in it was cheated";
    }
    return best;
}

// An empty result stands for failure, with the reason in `problem`.
std::string recordLevelFile(const RecordKey& key, std::string& problem)
{
    if (key.level != ownLevelNumber) {
        if (!findLevel(key.level)) {
            problem = "the game has no level " + std::to_string(key.level);
            return {};
        }
        return levelFileName(key.level, false);
    }
    // Absolute, so that an installed game reads it where it writes, not among its data.
    const std::string copy = std::filesystem::absolute(ownLevelCopy(key.levelId)).string();
    const std::optional<std::string> bytes = readInputFile(copy, largestLevelFile, "level", problem);
    if (!bytes) {
        problem = "its level file " + ownLevelCopy(key.levelId) + " " + problem;
        return {};
    }
    // The copy is named after the digest of its content, so hashing it again shows whether it was
    // edited since it was stored.
    if (ownLevelId(*bytes) != key.levelId) {
        problem = "its level file " + ownLevelCopy(key.levelId) + " holds another level than its name says";
        return {};
    }
    return copy;
}

RecordVerdict checkRecord(const std::string& bytes, const RecordKey& key, GhostTrack* track)
{
    std::string problem;
    const std::optional<ReplayFile> file = parseReplay(bytes, problem);
    if (!file)
        return refused(problem);
    const ReplayRun* run = recordRunOf(*file, key, problem);
    if (!run)
        return refused(problem);
    const std::string levelFile = recordLevelFile(key, problem);
    if (levelFile.empty())
        return refused(problem);

    RunCheckOptions options;
    // Only a level of the player's own is passed by name. For the game's levels the call above
    // served to find out that the level exists.
    options.levelFile = key.level == ownLevelNumber ? levelFile : std::string();
    bool cheated = false;
    GhostTrack kept;
    // `cheated` stays set once any frame reported a cheat, whatever the later frames say.
    options.afterFrame = [&](LevelRun& level) {
        cheated = cheated || level.cheated();
        if (track)
            kept.add(level.world().hero());
    };
    ReplayCheck check;
    {
        // The braces end `aside` as soon as the run has been played, before its result is judged.
        const PlayedAside aside;
        check = verifyRun(*run, options);
    }
    if (check.result != ReplayCheck::Result::AllMatch)
        return refused(check.message);
    // The recorded end passed for the played one; a cheat shows only in the playing.
    if (cheated)
        return refused("the run was cheated");
    RecordVerdict verdict;
    verdict.verified = true;
    // One input is stored for each frame, so their number is the run's time.
    verdict.frames = static_cast<std::uint32_t>(run->frames.size());
    if (track)
        *track = std::move(kept);
    return verdict;
}

// The name is judged before the file is opened, so a file with another kind of name costs no
// reading.
RecordVerdict checkRecordFile(const std::filesystem::path& path, GhostTrack* track)
{
    const std::optional<RecordKey> key = parseRecordFileName(path.filename().string());
    if (!key)
        return refused("the name is no record's: level<N>-d<D>.rpl, or a level file's 16 hex digits for level<N>");
    std::string problem;
    const std::optional<std::string> bytes = readInputFile(path.string(), largestRecord, "record", problem);
    if (!bytes)
        return refused("the file " + problem);
    return checkRecord(*bytes, *key, track);
}
