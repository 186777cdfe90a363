/*
 * Chooses a recorded run and plays it back as a real level. attractRun goes through the player's
 * records and falls back to the shipped replay by way of firstFinishedRun. runAttractDemo then
 * builds a level from the run's stored start and seed and feeds it one stored input per frame, so
 * what is shown is simulated anew rather than read as pictures.
 */
#include "app/screens/AttractDemo.h"

#include "app/Translate.h"

#include "app/DataFiles.h"
#include "app/EventPump.h"
#include "app/FlowState.h"
#include "app/Globals.h"
#include "app/PlayedAside.h"
#include "app/LevelRun.h"
#include "app/records/RecordBook.h"
#include "app/records/RecordCheck.h"
#include "app/Window.h"

#include <filesystem>
#include <iostream>
#include <map>

namespace {

// The game's own run of level 1, as the replay suite has it.
constexpr const char* shippedRun = "replays/1.rpl";

// Gives nothing both for an unreadable file, which is logged, and for one without a matching run.
std::optional<ReplayRun> firstFinishedRun(const std::string& path, int level)
{
    std::string problem;
    const std::optional<ReplayFile> file = readReplay(path, problem);
    if (!file) {
        std::cout << "attractRun(): " << path << " " << problem << std::endl;
        return std::nullopt;
    }
    for (const ReplayRun& run : file->runs)
        if (run.start.level == level && !run.start.creditsMode && run.end == RunEnd::Completed)
            return run;
    return std::nullopt;
}

}  // namespace

std::optional<ReplayRun> attractRun()
{
    // The player's records of the game's levels, in order; one that checks.
    for (const auto& [name, key] : recordFilesOnDisk()) {
        // Skips levels of the player's own and keys without a best time.
        if (key.level == ownLevelNumber || !RecordBook::session().bestTime(key))
            continue;
        std::string problem;
        // A record that cannot be read or fails its check is passed over without a message, and
        // the next one is tried.
        if (const std::optional<ReplayFile> file = readReplay(std::string(recordsDirectory) + "/" + name, problem))
            if (const ReplayRun* run = recordRunOf(*file, key, problem))
                return *run;
    }
    return firstFinishedRun(dataFile(shippedRun), 1);
}

void runAttractDemo(const ReplayRun& run)
{
    // A FlowState of its own keeps the demo's start out of the caller's.
    FlowState flow;
    run.start.applyTo(flow);
    if (!std::filesystem::is_regular_file(dataFile(levelFileName(flow.level, flow.creditsMode))))
        return;
    // Unheard, so the menu's music and voices go on.
    {
        // Declared before the level, so it is destroyed after it.
        const PlayedAside aside;
        LevelRun level(flow, run.start.seed);
        level.showCaption(_("DEMO"));
        std::cout << "runAttractDemo(): level " << flow.level << ", " << run.frames.size() << " frames" << std::endl;
        std::size_t shown = 0;
        for (const FrameInput& input : run.frames) {
            bool stop = false;
            // The queue is emptied even once a stop is seen, so the key that ends the demo is not
            // left for the menu.
            while (const std::optional<sf::Event> event = EventPump::next())
                stop = stop || event->type == sf::Event::KeyPressed ||
                       event->type == sf::Event::MouseButtonPressed || event->type == sf::Event::Closed;
            if (stop || !theWindow->isOpen())
                break;
            if (level.step(input) != LevelRun::Outcome::Running)
                break;
            level.present();
            ++shown;
        }
        std::cout << "runAttractDemo(): ended after " << shown << " frames" << std::endl;
        level.tearDown();
    }
    endLevelFrames();
}
