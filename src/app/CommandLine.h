// The game's command-line options. With none the game plays as it always does.
#pragma once

#include "app/Scaling.h"

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum class Mode { Play, Help, Version, Replay, Verify, Records };
    Mode mode = Mode::Play;
    bool windowed = false;             // start in a window rather than full-screen
    bool editor = false;               // F12 in a level opens the level editor
    std::optional<ScaleMode> scale;    // how the picture fills a larger screen; the settings' when not given
    std::string recordPath;            // write every level run of the session here
    std::string replayPath;            // show this replay
    std::vector<std::string> verifyPaths;
    std::string levelPath;             // play this level file of the player's own
    std::optional<int> difficulty;     // of that level: 0, 1 or 2
};

// The options, or nothing with what is wrong in `problem`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& problem);

// The usage text printed by --help and after a wrong option.
std::string usageText();
