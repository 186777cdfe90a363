// Plays every level there is in a loop with the bot, drawn in a real window, for a given time
// and two laps at the least, using cheats, give-up deaths, full-screen switches and explosion
// bursts on the way. After every level it prints the resident memory, so a leak shows as
// growth from lap to lap.
//
//   varrok-soak --minutes M [--frames N]
//
// N (default 1800) is the frame at which a level still running is finished with End, or left
// with Escape where cheats do nothing. Run it in the game's data directory with a display.
// The game's log goes to log.txt as in play; standard output gets one line per level and lap:
//   level LAP LEVEL DIFFICULTY OUTCOME FRAMES RSS_KB
//   lap LAP RSS_KB SECONDS
// Exit 0 when the time is up, 1 when the game threw, 2 on wrong options or no level to play.
#include "Bot.h"

#include "app/ProgramRun.h"
#include "app/EventPump.h"
#include "app/FlowState.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/LevelTable.h"
#include "app/Log.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "audio/WeakSound.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct SoakLevel {
    int number;
    bool credits;
    std::string name;
};

// Every level file the game could load, in the order the game plays them.
std::vector<SoakLevel> levelsPresent()
{
    std::vector<SoakLevel> levels;
    for (int number = 1; number <= 8; ++number)
        if (std::filesystem::exists(levelFileName(number, false)))
            levels.push_back({number, false, std::to_string(number)});
    if (std::filesystem::exists(levelFileName(creditsLevel, true)))
        levels.push_back({creditsLevel, true, "credits"});
    return levels;
}

long residentKilobytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// As fast as the machine draws: the soak is about how long the game runs, not how smoothly.
void unlimitFrames()
{
    setFrameLimit(0);
    theWindow->setVerticalSyncEnabled(false);
}

KeyPress shifted(sf::Keyboard::Key code)
{
    return {code, false, false, true};
}

// The cheats taken in turn, a different one every few seconds of a level.
const KeyPress cheats[] = {
    {sf::Keyboard::PageUp}, shifted(sf::Keyboard::Num1), shifted(sf::Keyboard::Num2), shifted(sf::Keyboard::Num3),
    shifted(sf::Keyboard::Num4), shifted(sf::Keyboard::T), shifted(sf::Keyboard::Subtract),
};

const char* outcomeName(LevelRun::Outcome outcome)
{
    switch (outcome) {
    case LevelRun::Outcome::Completed:
        return "completed";
    case LevelRun::Outcome::Failed:
        return "failed";
    case LevelRun::Outcome::Left:
        return "left";
    case LevelRun::Outcome::Running:
        break;
    }
    return "running";
}

// One attempt at a level: the bot plays, the keys come on a plan that fits the frame cap into
// eight beats (bursts on the odd ones, a cheat and a full-screen switch on the others), every
// frame is drawn.
LevelRun::Outcome playLevel(const SoakLevel& entry, int lap, int index, int frameCap, std::uint32_t& frames)
{
    FlowState flow;
    flow.level = entry.number;
    flow.creditsMode = entry.credits;
    flow.difficulty = lap % 3;  // the hardest ignores every key but Escape
    flow.showMenus = false;
    bossKilled = false;
    const bool keysWork = flow.difficulty != 2;
    // Every other level ends in a give-up death halfway, the rest run to the cap.
    const bool giveUp = (lap + index) % 2 == 1;
    const int beat = std::max(frameCap / 8, 8);

    LevelRun level(flow, static_cast<std::uint32_t>(lap * 100 + index + 1));
    Bot bot;
    LevelRun::Outcome outcome = LevelRun::Outcome::Running;
    for (int frame = 0; outcome == LevelRun::Outcome::Running; ++frame) {
        EventPump::discardAll();
        if (!theWindow->isOpen())
            throw std::runtime_error("the soak's window was closed");
        FrameInput input = bot.decide(level.world());
        if (frame % beat == beat / 2) {
            const int count = frame / beat;
            if (count % 2 == 1) {
                input.keys.push_back(shifted(sf::Keyboard::X));
            } else if (count % 4 == 0) {
                input.keys.push_back(cheats[(count / 4 + lap + index) % std::size(cheats)]);
            } else {
                toggleFullscreen();
                unlimitFrames();
            }
        }
        if (giveUp && frame == frameCap / 2)
            input.keys.push_back({sf::Keyboard::PageDown});
        // A dying hero is left to his death sequence.
        if (frame == frameCap && !level.deathSequence().isRunning())
            input.keys.push_back({keysWork ? sf::Keyboard::End : sf::Keyboard::Escape});
        // Past the exit or the death sequence there is nothing left to see.
        if (frame >= frameCap + 400)
            input.keys.push_back({sf::Keyboard::Escape});
        outcome = level.step(input);
        if (outcome == LevelRun::Outcome::Running)
            level.present();
        else if (outcome != LevelRun::Outcome::Left)
            level.presentEnd();
    }
    frames = level.frames();
    level.tearDown();
    return outcome;
}

int usage(const char* problem)
{
    std::fprintf(stderr, "varrok-soak: %s\nusage: varrok-soak --minutes M [--frames N]\n", problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    double minutes = 0;
    int frameCap = 1800;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--minutes")
            minutes = std::atof(argv[i + 1]);
        else if (option == "--frames")
            frameCap = std::atoi(argv[i + 1]);
        else
            return usage(("unknown option " + option).c_str());
    }
    if (argc % 2 == 0 || minutes <= 0 || frameCap <= 0)
        return usage("a time in minutes is needed");
    const std::vector<SoakLevel> levels = levelsPresent();
    if (levels.empty())
        return usage("no level file here (level1.lvl to level8.lvl, credits.lvl)");

    int status = 0;
    {
        Log log;
        try {
            ProgramRun run(ProgramRun::Display::Window);
            run.openGameWindow();
            unlimitFrames();
            SoundRandom::seed(2009);
            const auto start = std::chrono::steady_clock::now();
            const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
            // Two whole laps at the least: memory is compared with the end of the first.
            const auto goOn = [&](int lap) { return lap <= 2 || elapsed() < minutes * 60; };
            for (int lap = 1; goOn(lap); ++lap) {
                for (std::size_t index = 0; index < levels.size() && goOn(lap); ++index) {
                    std::uint32_t frames = 0;
                    const LevelRun::Outcome outcome = playLevel(levels[index], lap, static_cast<int>(index), frameCap, frames);
                    std::printf("level %d %s %d %s %u %ld\n", lap, levels[index].name.c_str(), lap % 3,
                                outcomeName(outcome), frames, residentKilobytes());
                    if (index + 1 == levels.size())
                        std::printf("lap %d %ld %.0f\n", lap, residentKilobytes(), elapsed());
                    std::fflush(stdout);
                }
            }
        } catch (const std::exception& error) {
            std::cerr << "FATAL EXCEPTION: " << error.what() << std::endl;
            status = 1;
        }
    }
    return status;
}
