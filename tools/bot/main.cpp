// Plays one level with the bot, headless, and writes the run as a replay.
//
//   varrok-bot --level N|credits --seed S --out FILE [--difficulty D] [--frames LIMIT]
//
// Run it in the game's data directory (the level files and pictures are read from there)
// with a display, as the pictures need a graphics context. Exit 0 when the level was
// completed, 1 otherwise, 2 on wrong options.
#include "Bot.h"

#include "actors/ExplosionPictures.h"
#include "app/GameFlow.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/LevelTable.h"
#include "app/Replay.h"
#include "app/Resources.h"
#include "audio/AudioSettings.h"
#include "audio/WeakSound.h"
#include "world/HUD.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

int usage(const char* problem)
{
    std::fprintf(stderr, "varrok-bot: %s\nusage: varrok-bot --level N|credits --seed S --out FILE "
                         "[--difficulty D] [--frames LIMIT]\n", problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    FlowState flow;
    flow.showMenus = false;
    std::uint32_t seed = 1;
    int limit = 60 * 60 * 10;
    std::string out;
    bool levelGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return usage((option + " needs a value").c_str());
        const std::string value = argv[++i];
        if (option == "--level") {
            levelGiven = true;
            if (value == "credits") {
                flow.creditsMode = true;
                flow.level = creditsLevel;
            } else {
                flow.level = std::atoi(value.c_str());
            }
        } else if (option == "--seed") {
            seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (option == "--difficulty") {
            flow.difficulty = std::atoi(value.c_str());
        } else if (option == "--frames") {
            limit = std::atoi(value.c_str());
        } else if (option == "--out") {
            out = value;
        } else {
            return usage(("unknown option " + option).c_str());
        }
    }
    if (!levelGiven || out.empty() || flow.difficulty < 0 || flow.difficulty > 2 || limit <= 0)
        return usage("a level, a seed and an output file are needed");

    ReplayRecorder recorder;
    std::string problem;
    if (!recorder.open(out, problem))
        return usage(("cannot write " + out + ": " + problem).c_str());

    // The game's chatter is of no use here.
    std::ostringstream chatter;
    std::streambuf* savedOut = std::cout.rdbuf(chatter.rdbuf());
    std::streambuf* savedErr = std::cerr.rdbuf(chatter.rdbuf());
    soundEnabled = false;
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    std::uint32_t frames = 0;
    try {
        preloadExplosionPictures();
        levelFinished = false;
        LevelRun level(flow, seed);
        level.beginRecording(&recorder);
        Bot bot;
        while (outcome == LevelRun::Outcome::Running && static_cast<int>(level.frames()) < limit)
            outcome = level.recordedStep(bot.decide(level.world()), &recorder);
        if (outcome == LevelRun::Outcome::Running) {
            // Out of time: the run ends as if the player had walked away.
            FrameInput quit;
            quit.keys.push_back({sf::Keyboard::Escape});
            outcome = level.recordedStep(quit, &recorder);
        }
        level.endRecording(&recorder, outcome);
        frames = level.frames();
        level.tearDown();
    } catch (const std::exception& error) {
        std::cout.rdbuf(savedOut);
        std::cerr.rdbuf(savedErr);
        std::fprintf(stderr, "varrok-bot: %s\n", error.what());
        return 1;
    }
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    delete theHud;
    theHud = nullptr;
    releaseExplosionPictures();
    WeakSoundManager::global().shutdown();
    releaseSoundBuffers();
    const char* ended = outcome == LevelRun::Outcome::Completed ? "completed"
                        : outcome == LevelRun::Outcome::Failed  ? "failed"
                                                                : "not finished";
    std::printf("level %s, seed %u: %s after %u frames\n",
                flow.creditsMode ? "credits" : std::to_string(flow.level).c_str(), seed, ended, frames);
    return outcome == LevelRun::Outcome::Completed ? 0 : 1;
}
