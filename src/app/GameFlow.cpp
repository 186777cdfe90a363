#include "app/GameFlow.h"

#include "actors/ExplosionPictures.h"
#include "app/Globals.h"
#include "app/LevelRun.h"
#include "app/LevelTable.h"
#include "app/Random.h"
#include "app/Window.h"
#include "performance/Cutscene.h"
#include "world/HUD.h"
#include "world/Profiler.h"

#include <SFML/Window/Event.hpp>

#include <climits>
#include <ctime>

namespace {

// The window lives for the whole game; the global points at it only while it exists.
struct GameWindow {
    sf::RenderWindow window;
    GameWindow() { theWindow = &window; }
    ~GameWindow() { theWindow = nullptr; }
};

// Until the end-of-level screen exists, a completed level goes straight on to the next
// (back to the first after the last level there is), a failed one is tried again.
void advanceWithoutLevelEndScreen(FlowState& flow)
{
    if (!flow.levelCompleted)
        return;
    ++flow.level;
    if (!findLevel(flow.level))
        flow.level = 1;
}

}  // namespace

void runGame()
{
    ProfileScope scope("main");
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    // Every level run gets a seed of its own from here, so any run can be played again.
    RandomStream levelSeeds(now);
    SoundRandom::seed(now);

    GameWindow gameWindow;
    createWindow();

    FlowState flow;
    preloadExplosionPictures();

    while (theWindow->isOpen()) {
        flow.quitRequested = false;
        flow.levelCompleted = false;
        flow.cheatedThisLevel = false;
        levelFinished = false;

        if (flow.showLogos)
            flow.showLogos = false;

        // The intro only for a level started from the menus; the third level's scene every time.
        std::unique_ptr<Cutscene> cutscene;
        const LevelCutscene scene = levelInfo(flow.level, flow.creditsMode).cutscene;
        if (flow.showMenus && scene == LevelCutscene::Intro)
            cutscene = buildIntroCutscene();
        else if (scene == LevelCutscene::Babes)
            cutscene = buildBabesCutscene();
        if (cutscene) {
            playCutscene(*cutscene);
            cutscene.reset();
            if (!theWindow->isOpen())
                break;
        }

        {
            LevelRun level(flow, static_cast<std::uint32_t>(levelSeeds.integer(0, INT_MAX)));
            level.run();
            if (flow.quitRequested) {
                flow.showMenus = true;
                // With no menus to return to yet, leaving a level leaves the game.
                theWindow->close();
            } else {
                advanceWithoutLevelEndScreen(flow);
            }
        }
    }

    delete theHud;
    theHud = nullptr;

    releaseExplosionPictures();
}
