/*
 * Rebuilds each recorded run as a new LevelRun from its stored start state and seed, then feeds it
 * the recorded inputs one frame at a time. Checking compares state hashes on the way and at the
 * recorded end, and hands the first mismatch back as a ReplayCheck; showing presents the frames
 * and compares nothing. Both reset the shared levelFinished flag before they build a level,
 * because it outlives any single run.
 */
#include "app/ReplayRunner.h"

#include "app/DataFiles.h"
#include "app/EventPump.h"
#include "app/GameFlow.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/LevelTable.h"
#include "world/HUD.h"

#include <filesystem>
#include <iomanip>
#include <sstream>

namespace {

std::string hex(std::uint64_t value)
{
    // Padded to all 16 digits so two hashes line up in a message: 255 gives 00000000000000ff.
    std::ostringstream text;
    text << std::hex << std::setw(16) << std::setfill('0') << value;
    return text.str();
}

const char* endName(LevelRun::Outcome outcome)
{
    switch (outcome) {
    case LevelRun::Outcome::Completed:
        return "completed";
    case LevelRun::Outcome::Failed:
        return "failed";
    case LevelRun::Outcome::Left:
        return "quit";
    case LevelRun::Outcome::Running:
        break;
    }
    return "still running";
}

const char* endName(RunEnd end)
{
    return end == RunEnd::Completed ? "completed" : end == RunEnd::Failed ? "failed" : "quit";
}

LevelRun::Outcome outcomeOf(RunEnd end)
{
    return end == RunEnd::Completed ? LevelRun::Outcome::Completed
           : end == RunEnd::Failed  ? LevelRun::Outcome::Failed
                                    : LevelRun::Outcome::Left;
}

ReplayCheck differs(std::uint32_t frame, std::uint64_t expected, std::uint64_t actual, const std::string& more = {})
{
    // The counts stay at zero here, so a failed check carries its message but no totals.
    ReplayCheck check;
    check.result = ReplayCheck::Result::Differs;
    check.message = "frame " + std::to_string(frame) + ": expected hash " + hex(expected) + ", actual " + hex(actual) +
                    more;
    return check;
}

}  // namespace

ReplayCheck verifyRun(const ReplayRun& run)
{
    FlowState flow;
    run.start.applyTo(flow);
    // The start state has to be applied first, because the level and the credits mode it sets
    // choose the file.
    const std::string file = levelFileName(flow.level, flow.creditsMode);
    std::error_code error;
    // The error_code overload reports a bad path as "not a regular file" instead of throwing.
    if (!std::filesystem::is_regular_file(dataFile(file), error)) {
        ReplayCheck check;
        check.result = ReplayCheck::Result::Unusable;
        check.message = "its level file \"" + file + "\" is missing";
        return check;
    }
    levelFinished = false;
    LevelRun level(flow, run.start.seed);
    ReplayCheck check;
    check.runs = 1;
    auto hash = run.hashes.begin();
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    for (const FrameInput& input : run.frames) {
        // Tested before the step, so a run that ends on its last recorded frame passes through to
        // the end check below; only a further recorded input counts as a mismatch.
        if (outcome != LevelRun::Outcome::Running) {
            return differs(level.frames(), run.endHash, level.stateHash(),
                           std::string(" (the run ended here, ") + endName(outcome) + ", but the recording goes on)");
        }
        outcome = level.step(input);
        ++check.frames;
        // Hashes need not exist for every frame. The iterator waits at the next stored one until
        // the level's own frame count reaches it, so the list must be in rising frame order.
        if (hash != run.hashes.end() && hash->frame == level.frames()) {
            const std::uint64_t actual = level.stateHash();
            if (actual != hash->hash)
                return differs(hash->frame, hash->hash, actual);
            ++hash;
        }
    }
    // A recording without a stored end is judged by its frame hashes alone.
    if (run.end) {
        const std::uint64_t actual = level.stateHash();
        // Equal hashes are not enough: a run recorded as completed but played as failed also
        // differs.
        if (actual != run.endHash || outcome != outcomeOf(*run.end))
            return differs(level.frames(), run.endHash, actual,
                           std::string(" (recorded ") + endName(*run.end) + ", played " + endName(outcome) + ")");
    }
    return check;
}

ReplayCheck verifyReplays(const std::vector<std::string>& paths)
{
    // Starts as AllMatch, so an empty list of paths reports 0 runs and 0 frames as matching.
    ReplayCheck total;
    for (const std::string& path : paths) {
        std::string problem;
        const std::optional<ReplayFile> replay = readReplay(path, problem);
        if (!replay) {
            total.result = ReplayCheck::Result::Unusable;
            total.message = path + ": " + problem;
            return total;
        }
        for (std::size_t index = 0; index < replay->runs.size(); ++index) {
            const ReplayRun& run = replay->runs[index];
            ReplayCheck check = verifyRun(run);
            if (check.result != ReplayCheck::Result::AllMatch) {
                // Runs are numbered from one for the reader, so index 0 is reported as "run 1".
                check.message = path + ": run " + std::to_string(index + 1) + " (level " +
                                (run.start.creditsMode ? std::string("credits") : std::to_string(run.start.level)) +
                                "), " + check.message;
                return check;
            }
            total.runs += check.runs;
            total.frames += check.frames;
        }
    }
    total.message = std::to_string(total.runs) + " runs, " + std::to_string(total.frames) + " frames, all hashes match";
    return total;
}

void showReplay(const ReplayFile& replay)
{
    for (const ReplayRun& run : replay.runs) {
        FlowState flow;
        run.start.applyTo(flow);
        levelFinished = false;
        LevelRun level(flow, run.start.seed);
        LevelRun::Outcome outcome = LevelRun::Outcome::Running;
        for (const FrameInput& recorded : run.frames) {
            // The event queue is emptied before every step, so Escape or a close request is
            // noticed within a frame.
            while (const std::optional<sf::Event> event = EventPump::next()) {
                if (event->type == sf::Event::Closed)
                    return;
                if (event->type == sf::Event::KeyPressed && event->key.code == sf::Keyboard::Escape)
                    return;
            }
            // The window closing in the recording ends the run, not this window.
            FrameInput input = recorded;
            outcome = level.step(input);
            // The frame that ends the run is not presented as an ordinary one; a completed or
            // failed run gets presentEnd instead, and one that was left gets neither.
            if (outcome != LevelRun::Outcome::Running)
                break;
            level.present();
        }
        if (outcome == LevelRun::Outcome::Completed || outcome == LevelRun::Outcome::Failed)
            level.presentEnd();
        level.tearDown();
    }
}
