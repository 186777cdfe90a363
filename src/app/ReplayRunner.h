// Playing recorded runs back: shown in the window at normal speed, or checked frame by frame
// against their stored hashes with no drawing, no sound and no frame limit.
#pragma once

#include "app/Replay.h"

#include <cstdint>
#include <string>
#include <vector>

struct ReplayCheck {
    enum class Result { AllMatch, Differs, Unusable };
    Result result = Result::AllMatch;
    std::string message;   // the summary line, what differs, or why a file cannot be used
    int runs = 0;
    std::uint64_t frames = 0;
};

// Checks one run. On a difference, says which frame and the two hashes.
ReplayCheck verifyRun(const ReplayRun& run);

// Checks every run of every file in order and stops at the first difference or bad file.
ReplayCheck verifyReplays(const std::vector<std::string>& paths);

// Shows the runs in the game window; Escape or closing the window stops.
void showReplay(const ReplayFile& replay);
