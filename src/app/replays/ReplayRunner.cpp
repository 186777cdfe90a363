/*
 * Plays recorded runs back through a real LevelRun and judges them by comparing its state hash
 * with the recorded ones. RunCheck holds one playback: it takes frames, hashes and the end in
 * recorded order, stops at the first failure, and finish() turns what no hash vouched for into
 * notes. verifyRun feeds it a run already in memory, while verifyReplays streams files through a
 * ReplayReader and folds the results into one total. showReplay steps the same records on screen
 * and compares nothing. The global bossKilled is shared by all runs, so it is cleared before a
 * LevelRun is built.
 */
#include "app/replays/ReplayRunner.h"

#include "app/DataFiles.h"
#include "app/EventPump.h"
#include "app/FlowState.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/LevelTable.h"
#include "app/records/RecordName.h"
#include "world/HUD.h"

#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>

namespace {

// Pads to 16 digits so that two hashes line up when compared by eye: 255 gives 00000000000000ff.
std::string hex(std::uint64_t value)
{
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
    // Running gets no return of its own and drops to the text below the switch, which a message
    // needs when the recording ended but the played level did not.
    case LevelRun::Outcome::Running:
        break;
    }
    return "still running";
}

const char* endName(RunEnd end)
{
    return end == RunEnd::Completed ? "completed" : end == RunEnd::Failed ? "failed" : "quit";
}

// A recorded Quit corresponds to Left, the outcome of a level that was neither completed nor
// failed.
LevelRun::Outcome outcomeOf(RunEnd end)
{
    return end == RunEnd::Completed ? LevelRun::Outcome::Completed
           : end == RunEnd::Failed  ? LevelRun::Outcome::Failed
                                    : LevelRun::Outcome::Left;
}

// The name must begin with the path: verifyReplays cuts path.size() characters off its front to
// put a colon there.
std::string runName(const std::string& path, int number, const ReplayRunStart& start)
{
    return path + " run " + std::to_string(number) + " (level " +
           (start.creditsMode ? std::string("credits") : std::to_string(start.level)) + ")";
}

// One run played back against its record as it is read: frames, then the hashes and the end
// where they come.
class RunCheck {
public:
    // On either failure level_ stays null and the run is not counted. That is sound because
    // frame(), hash(), end() and finish() test going() before they touch the level.
    explicit RunCheck(const ReplayRunStart& start, const std::string& levelFile = {})
    {
        start.applyTo(flow_);
        flow_.levelFile = levelFile;
        if (levelFile.empty() && flow_.level == ownLevelNumber && !flow_.creditsMode) {
            fail(ReplayCheck::Result::Unusable, "it was played on a level file of the player's own: name it with --level FILE");
            return;
        }
        const std::string file = levelFile.empty() ? levelFileName(flow_.level, flow_.creditsMode) : levelFile;
        std::error_code error;
        // The overload taking an error_code reports a failed lookup as false instead of throwing,
        // so it ends up as the same "missing" message.
        if (!std::filesystem::is_regular_file(dataFile(file), error)) {
            fail(ReplayCheck::Result::Unusable, "its level file \"" + file + "\" is missing");
            return;
        }
        // Must come before the level is built, or a value left by the previous run would still be
        // there when this one starts.
        bossKilled = false;
        level_ = std::make_unique<LevelRun>(flow_, start.seed);
        check_.runs = 1;
    }

    bool going() const { return check_.result == ReplayCheck::Result::AllMatch; }
    std::uint64_t frames() const { return check_.frames; }

    void frame(const FrameInput& input)
    {
        if (!going() || overrun_)
            return;
        // The level is not stepped past its end and extra frames are not counted. The first one
        // stores the hash of the ended state, and from then on frame() and hash() do nothing.
        if (outcome_ != LevelRun::Outcome::Running) {
            // Told against the end hash, when the end comes.
            overrun_ = true;
            overrunHash_ = level_->stateHash();
            return;
        }
        outcome_ = level_->step(input);
        ++check_.frames;
        // The callback is skipped for the frame that ends the level, so it sees a level still
        // running.
        if (afterFrame_ && outcome_ == LevelRun::Outcome::Running)
            afterFrame_(*level_);
    }

    // Set this before the first frame(), since frames already played are not reported again.
    void watch(std::function<void(LevelRun&)> afterFrame) { afterFrame_ = std::move(afterFrame); }

    // A match vouches for every frame up to the recorded one, because the state is the sum of all
    // the steps before it. A mismatch ends the check.
    void hash(const ReplayHash& recorded)
    {
        if (!going() || overrun_)
            return;
        const std::uint64_t actual = level_->stateHash();
        if (actual != recorded.hash)
            differs(recorded.frame, recorded.hash, actual);
        else
            covered_ = recorded.frame;
    }

    void end(RunEnd recorded, std::uint64_t recordedHash)
    {
        if (!going())
            return;
        ended_ = true;
        // An overrun is a difference even if the two hashes agree, as the recording held frames
        // the level had no use for.
        if (overrun_) {
            differs(level_->frames(), recordedHash, overrunHash_, overrunNote());
            return;
        }
        const std::uint64_t actual = level_->stateHash();
        const std::string endings =
            std::string(" (recorded ") + endName(recorded) + ", played back " + endName(outcome_) + ")";
        // Hash and ending are judged separately: equal hashes with different endings still fail,
        // and when both differ one message tells both.
        const bool sameEnding = outcome_ == outcomeOf(recorded);
        if (actual != recordedHash)
            differs(level_->frames(), recordedHash, actual,
                    sameEnding ? "" : "; the run's ending differs too" + endings);
        else if (!sameEnding)
            fail(ReplayCheck::Result::Differs, "frame " + std::to_string(level_->frames()) +
                                                   ": the run's ending differs" + endings + "; the state hashes match");
        else
            covered_ = level_->frames();
    }

    // The check once the run's records are through.
    ReplayCheck finish()
    {
        // Still going after an overrun means no end record came to report it, so there is no
        // expected hash to print. The branches run from worst to mildest and at most one applies:
        // with 150 frames, a last match at 120 and no end, the note is "frames 121 to 150"; with
        // 120 frames and a match at 120, only the end is lacking.
        if (going() && overrun_)
            fail(ReplayCheck::Result::Differs,
                 "frame " + std::to_string(level_->frames()) + ": actual hash " + hex(overrunHash_) + overrunNote());
        else if (going() && check_.frames == 0)
            check_.unchecked.push_back("no frames");
        else if (going() && covered_ < check_.frames)
            check_.unchecked.push_back("frames " + std::to_string(covered_ + 1) + " to " +
                                       std::to_string(check_.frames));
        else if (going() && !ended_)
            check_.incomplete.push_back("has no end after frame " + std::to_string(check_.frames));
        // Notes leave the result at AllMatch; the callers turn them into Unchecked or Incomplete.
        return check_;
    }

private:
    // Called only while going() holds, so the first failure is the one that is kept.
    void fail(ReplayCheck::Result result, const std::string& message)
    {
        check_.result = result;
        check_.message = message;
    }

    void differs(std::uint32_t frame, std::uint64_t expected, std::uint64_t actual, const std::string& more = {})
    {
        fail(ReplayCheck::Result::Differs, "frame " + std::to_string(frame) + ": expected hash " + hex(expected) +
                                               ", actual " + hex(actual) + more);
    }

    std::string overrunNote() const
    {
        return std::string(" (the run ended here, ") + endName(outcome_) + ", but the recording goes on)";
    }

    FlowState flow_;  // the level keeps a reference to it
    // Declared after flow_ so that it is destroyed first, while the reference it keeps is still
    // good. For the same reason a RunCheck must not be moved once built.
    std::unique_ptr<LevelRun> level_;
    std::function<void(LevelRun&)> afterFrame_;
    ReplayCheck check_;
    LevelRun::Outcome outcome_ = LevelRun::Outcome::Running;
    std::uint64_t covered_ = 0;  // frames up to here matched a hash
    bool overrun_ = false;       // frames came after the level had ended
    bool ended_ = false;         // the run's end record came
    std::uint64_t overrunHash_ = 0;
};

// The runs' count and frames, then the first few of `runs`.
std::string summary(const ReplayCheck& total, const std::string& between, const std::vector<std::string>& runs)
{
    std::string text = std::to_string(total.runs) + " runs, " + std::to_string(total.frames) + " frames" + between;
    // Five runs give three names and "; and 2 more".
    constexpr std::size_t named = 3;
    for (std::size_t i = 0; i < runs.size() && i < named; ++i)
        text += (i > 0 ? "; " : "") + runs[i];
    if (runs.size() > named)
        text += "; and " + std::to_string(runs.size() - named) + " more";
    return text;
}

}  // namespace

// The run's hashes must be in rising order of frame, one to a frame, since they are walked once
// alongside the frames.
ReplayCheck verifyRun(const ReplayRun& run, const RunCheckOptions& options)
{
    RunCheck check(run.start, options.levelFile);
    check.watch(options.afterFrame);
    auto hash = run.hashes.begin();
    for (const FrameInput& input : run.frames) {
        check.frame(input);
        // With hashes at 60 and 120, the first is compared once 60 frames are played and the
        // iterator then waits at 120. A hash whose frame is never reached holds back those after
        // it, and the frames they would cover are noted as unchecked.
        if (check.going() && hash != run.hashes.end() && hash->frame == check.frames()) {
            check.hash(*hash);
            ++hash;
        }
    }
    if (run.end)
        check.end(*run.end, run.endHash);
    ReplayCheck result = check.finish();
    // finish() leaves at most one note for a run, so the first element is the whole story.
    if (result.result == ReplayCheck::Result::AllMatch && !result.unchecked.empty()) {
        result.result = ReplayCheck::Result::Unchecked;
        result.message = result.unchecked[0] == "no frames" ? "the run has no frames"
                                                            : "no hash covers " + result.unchecked[0];
    } else if (result.result == ReplayCheck::Result::AllMatch && !result.incomplete.empty()) {
        result.result = ReplayCheck::Result::Incomplete;
        result.message = "the run " + result.incomplete[0];
    }
    return result;
}

// The first run that fails ends the whole check, and its result replaces the totals gathered so
// far. Gaps and missing ends do not stop it; they are collected and reported last.
ReplayCheck verifyReplays(const std::vector<std::string>& paths, const std::string& ownLevel)
{
    ReplayCheck total;
    for (const std::string& path : paths) {
        std::string problem;
        // Reads the file through first, so damage near its end is found before any level is
        // played.
        if (!checkReplay(path, problem)) {
            total.result = ReplayCheck::Result::Unusable;
            total.message = path + ": " + problem;
            return total;
        }
        ReplayReader reader;
        if (!reader.open(path, problem)) {
            total.result = ReplayCheck::Result::Unusable;
            total.message = path + ": " + problem;
            return total;
        }
        std::unique_ptr<RunCheck> run;
        // Returns false when the caller must return total at once, true when there was no run or
        // it passed. Call it before the next reader.next(), while the reader still describes this
        // run.
        auto finishRun = [&]() -> bool {
            if (!run)
                return true;
            ReplayCheck check = run->finish();
            run.reset();
            const std::string name = runName(path, reader.runNumber(), reader.runStart());
            if (check.result != ReplayCheck::Result::AllMatch) {
                // Turns "a.rep run 2 (level 5)" into "a.rep: run 2 (level 5)" ahead of the reason.
                check.message = path + ":" + name.substr(path.size()) + ", " + check.message;
                total = check;
                return false;
            }
            total.runs += check.runs;
            total.frames += check.frames;
            for (const std::string& frames : check.unchecked)
                total.unchecked.push_back(frames == "no frames" ? name + " has no frames"
                                                                : "no hash covers " + frames + " of " + name);
            for (const std::string& cut : check.incomplete)
                total.incomplete.push_back(name + " " + cut);
            return true;
        };
        for (bool reading = true; reading;) {
            switch (reader.next()) {
            case ReplayReader::Next::RunStart:
                run = std::make_unique<RunCheck>(reader.runStart(),
                                                 reader.runStart().level == ownLevelNumber ? ownLevel : std::string());
                break;
            case ReplayReader::Next::Frame:
                run->frame(reader.frame());
                break;
            case ReplayReader::Next::Hash:
                run->hash(reader.hash());
                break;
            case ReplayReader::Next::End:
                run->end(reader.end(), reader.endHash());
                if (!finishRun())
                    return total;
                break;
            case ReplayReader::Next::Damaged:
                // Read through whole a moment ago; changed since.
                total = {};
                total.result = ReplayCheck::Result::Unusable;
                total.message = path + ": " + reader.problem();
                return total;
            case ReplayReader::Next::Finished:
                // Closes a run whose end record was cut off; after a whole run there is nothing
                // left to finish.
                if (!finishRun())
                    return total;
                reading = false;
                break;
            }
            // A run that went out of step is reported at once, not after its last frame.
            if (run && !run->going() && !finishRun())
                return total;
        }
    }
    // Unchecked outranks Incomplete: when both kinds occurred, the message names only the runs
    // with frames no hash covers.
    if (!total.unchecked.empty()) {
        total.result = ReplayCheck::Result::Unchecked;
        total.message = summary(total, ": ", total.unchecked);
    } else if (!total.incomplete.empty()) {
        total.result = ReplayCheck::Result::Incomplete;
        total.message = summary(total, ", all hashes match, but the recording is incomplete: ", total.incomplete);
    } else {
        total.message = summary(total, ", all hashes match", {});
    }
    return total;
}

// Gives no reason when it cannot go on: an unreadable file, a damaged record or a missing level
// file just ends the showing.
void showReplay(const std::string& path, const std::string& ownLevel)
{
    ReplayReader reader;
    std::string problem;
    if (!reader.open(path, problem))
        return;
    FlowState flow;  // the level keeps a reference to it
    std::unique_ptr<LevelRun> level;
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    // Does nothing without a level, so every way out may call it. The end is presented only for a
    // completed or failed level, not for one that was left or cut short.
    auto endRun = [&] {
        if (!level)
            return;
        if (outcome == LevelRun::Outcome::Completed || outcome == LevelRun::Outcome::Failed)
            level->presentEnd();
        level->tearDown();
        level.reset();
    };
    for (;;) {
        switch (reader.next()) {
        case ReplayReader::Next::RunStart: {
            // A run without its end record is still open here, and its level must be gone before
            // the flow it refers to is overwritten.
            endRun();
            flow = FlowState{};
            reader.runStart().applyTo(flow);
            if (flow.level == ownLevelNumber && !flow.creditsMode) {
                if (ownLevel.empty())
                    return endRun();
                flow.levelFile = ownLevel;
            }
            bossKilled = false;
            level = std::make_unique<LevelRun>(flow, reader.runStart().seed);
            outcome = LevelRun::Outcome::Running;
            break;
        }
        case ReplayReader::Next::Frame: {
            // These events come from the real window, not the recording, so closing it or pressing
            // Escape stops the showing. They are drained on every frame record, even after the
            // level has ended.
            while (const std::optional<sf::Event> event = EventPump::next()) {
                if (event->type == sf::Event::Closed)
                    return endRun();
                if (event->type == sf::Event::KeyPressed && event->key.code == sf::Keyboard::Escape)
                    return endRun();
            }
            if (outcome != LevelRun::Outcome::Running)
                break;
            // The window closing in the recording ends the run, not this window.
            outcome = level->step(reader.frame());
            // The frame that ends the level is not drawn here; endRun presents the ending instead.
            if (outcome == LevelRun::Outcome::Running)
                level->present();
            break;
        }
        case ReplayReader::Next::Hash:
            break;
        case ReplayReader::Next::End:
            endRun();
            break;
        case ReplayReader::Next::Finished:
        case ReplayReader::Next::Damaged:
            return endRun();
        }
    }
}
