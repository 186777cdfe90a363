#include "app/GameFlow.h"

#include "app/ProgramRun.h"
#include "app/screens/ClosingScreen.h"
#include "app/Globals.h"
#include "app/screens/LevelEndScreen.h"
#include "app/LevelRun.h"
#include "app/LevelTable.h"
#include "app/screens/LogoScreen.h"
#include "app/screens/MenuScreen.h"
#include "app/Random.h"
#include "app/SaveGame.h"
#include "app/Window.h"
#include "performance/Cutscene.h"
#include "world/Profiler.h"

#include <climits>
#include <ctime>
#include <iostream>

LevelCutscene cutsceneBefore(const FlowState& flow)
{
    const LevelCutscene scene = levelInfo(flow.level, flow.creditsMode).cutscene;
    if (scene == LevelCutscene::Intro && !flow.showMenus)
        return LevelCutscene::None;
    return scene;
}

void afterLevel(FlowState& flow, const AfterLevelScreens& screens)
{
    if (flow.quitRequested) {
        flow.showMenus = true;
        return;
    }
    if (flow.creditsMode) {
        flow.showMenus = true;
        return;
    }
    flow.showMenus = !screens.levelEnd(flow);
    // The end-of-level screen has already moved a completed level on. Past the campaign without
    // a cheat, and past the bonus level of a cheated game, the game is over.
    if (flow.levelCompleted && !levelOpenTo(flow.level, flow.cheatsUsed)) {
        if (!flow.cheatsUsed)
            screens.completionMarker(flow.difficulty);
        screens.closing();
        flow.showMenus = true;
    }
}

void runGame(ReplayRecorder* recorder, bool editorAvailable)
{
    ProfileScope scope("main");
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    // Every level run gets a seed of its own from here, so any run can be played again.
    RandomStream levelSeeds(now);
    SoundRandom::seed(now);

    ProgramRun run(ProgramRun::Display::Window);
    run.openGameWindow();

    FlowState flow;
    flow.editorAvailable = editorAvailable;
    const AfterLevelScreens screens{runLevelEnd, writeCompletionMarker, runEndOfBeta};

    while (theWindow->isOpen()) {
        flow.quitRequested = false;
        flow.levelCompleted = false;
        flow.cheatedThisLevel = false;
        bossKilled = false;

        if (flow.showLogos) {
            flow.showLogos = false;
            runLogos();
        }
        if (flow.showMenus) {
            runMenus(flow);
            if (!theWindow->isOpen())
                break;
        }

        std::unique_ptr<Cutscene> cutscene;
        switch (cutsceneBefore(flow)) {
        case LevelCutscene::Intro:
            cutscene = buildIntroCutscene();
            break;
        case LevelCutscene::Babes:
            cutscene = buildBabesCutscene();
            break;
        case LevelCutscene::None:
            break;
        }
        if (cutscene) {
            playCutscene(*cutscene);
            cutscene.reset();
            if (!theWindow->isOpen())
                break;
        }

        LevelRun level(flow, static_cast<std::uint32_t>(levelSeeds.integer(0, INT_MAX)));
        level.run(recorder);
        afterLevel(flow, screens);
    }
}
