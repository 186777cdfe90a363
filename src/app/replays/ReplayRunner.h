// Playing recorded runs back: shown in the window at normal speed, or checked frame by frame
// against their stored hashes with no drawing, no sound and no frame limit. Both read the file
// as they go, so a long replay takes no more memory than a short one.
#pragma once

#include "app/replays/Replay.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ReplayCheck {
    // Unchecked: nothing differed, but some frames were covered by no hash (a run cut short,
    // or one with no frames at all), so nothing vouches for them. Incomplete: every frame
    // matched a hash, but a run has no end (cut right after a hash), so it is no whole run.
    enum class Result { AllMatch, Unchecked, Incomplete, Differs, Unusable };
    Result result = Result::AllMatch;
    std::string message;   // the summary line, what differs, or why a file cannot be used
    int runs = 0;
    std::uint64_t frames = 0;
    std::vector<std::string> unchecked;  // "frames 361 to 401", or "no frames", per run
    std::vector<std::string> incomplete; // "has no end after frame 360", per run
};

class LevelRun;

// What a check of one run may be given besides the run.
struct RunCheckOptions {
    std::string levelFile;  // the level to play, when it is not the game's level of that number
    // Called after every frame played, while the level runs: what the run looked like.
    std::function<void(LevelRun&)> afterFrame;
};

// Checks one run. On a difference, says which frame and the two hashes, or how the endings differ.
ReplayCheck verifyRun(const ReplayRun& run, const RunCheckOptions& options = {});

// Checks every run of every file in order and stops at the first difference or bad file. Each
// file is read through once for damage before its runs are played. Runs of a level file of the
// player's own are played on `ownLevel`, which they do not name themselves.
ReplayCheck verifyReplays(const std::vector<std::string>& paths, const std::string& ownLevel = {});

// Shows the runs in the game window; Escape or closing the window stops. The file has been
// checked with checkReplay.
void showReplay(const std::string& path, const std::string& ownLevel = {});
