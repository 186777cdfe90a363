/*
 * Runs the whole session as one loop around a single FlowState. Each round clears the marks of the
 * last level, shows the screens and the cutscene that are due, plays a level, offers its time as a
 * record and then settles what the next round begins with. The functions above the loop make these
 * decisions by reading and changing that state, so the order in which the loop calls them matters.
 */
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
#include "app/Resources.h"
#include "app/records/RecordBook.h"
#include "app/records/RunTime.h"
#include "app/SaveGame.h"
#include "app/Window.h"
#include "performance/Cutscene.h"
#include "world/Profiler.h"

#include <climits>
#include <ctime>
#include <iostream>

LevelCutscene cutsceneBefore(const FlowState& flow)
{
    // A race starts at once, however often.
    if (flow.timeAttack)
        return LevelCutscene::None;
    const LevelCutscene scene = levelInfo(flow.level, flow.creditsMode).cutscene;
    // In a round that began with the menus showMenus is still set here, as runGame does not clear
    // it after them; afterLevel does that once the level is over.
    if (scene == LevelCutscene::Intro && !flow.showMenus)
        return LevelCutscene::None;
    return scene;
}

void afterLevel(FlowState& flow, const AfterLevelScreens& screens)
{
    // Started again at once: the same level, no screen between.
    if (flow.restartRequested) {
        // Cleared here because the loop does not reset it at the start of a round: left set, it
        // would make each later level count as started again too.
        flow.restartRequested = false;
        flow.showMenus = false;
        return;
    }
    if (flow.quitRequested) {
        flow.showMenus = true;
        return;
    }
    if (flow.creditsMode) {
        flow.showMenus = true;
        return;
    }
    // The end-of-level screen may change flow.level, so the number is kept to put it back for a
    // level that is repeated.
    const int played = flow.level;
    flow.showMenus = !screens.levelEnd(flow);
    // A race or a level of the player's own is played again, or left.
    if (flow.timeAttack || !flow.levelFile.empty()) {
        flow.level = played;
        return;
    }
    // The end-of-level screen has already moved a completed level on. Past the campaign without
    // a cheat, and past the bonus level of a cheated game, the game is over.
    if (flow.levelCompleted && !levelOpenTo(flow.level, flow.cheatsUsed)) {
        // A cheated game gets the closing screen as well, but no marker.
        if (!flow.cheatsUsed)
            screens.completionMarker(flow.difficulty);
        screens.closing();
        flow.showMenus = true;
    }
}

void noteLevelTime(FlowState& flow, const std::string& replayBytes)
{
    // Cleared before the early returns, so that a lost or cheated level does not show the record
    // of the one before.
    flow.newRecord = false;
    if (!flow.levelCompleted || flow.cheatedThisLevel)
        return;
    const std::optional<RecordKey> key = recordKeyOf(flow);
    if (!key)
        return;
    std::string problem;
    // A refusal with an empty `problem` passes without a message; only one that gives a reason is
    // reported.
    flow.newRecord = RecordBook::session().offer(*key, replayBytes, flow.levelFrames, flow.levelFile, problem);
    if (flow.newRecord)
        std::cout << "noteLevelTime(): a new record for " << recordLevelName(*key) << " on difficulty " << key->difficulty
                  << ": " << formatRunTime(flow.levelFrames) << std::endl;
    else if (!problem.empty())
        std::cout << "noteLevelTime(): the run is not kept as a record: " << problem << std::endl;
}

void runGame(ReplayRecorder* recorder, const GameStart& start)
{
    ProfileScope scope("main");
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    // Every level run gets a seed of its own from here, so any run can be played again.
    RandomStream levelSeeds(now);
    SoundRandom::seed(now);

    ProgramRun run(ProgramRun::Display::Window);
    run.openGameWindow();

    FlowState flow;
    flow.editorAvailable = start.editorAvailable;
    if (!start.ownLevel.empty()) {
        flow.levelFile = start.ownLevel;
        flow.level = ownLevelNumber;
        flow.difficulty = start.difficulty;
        flow.showMenus = false;
        flow.showLogos = false;
    }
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
            // A level of the player's own starts with the menus off. If they are due now, the
            // level was quit or its end screen did not ask to go on, and the game ends instead.
            if (!flow.levelFile.empty())
                break;
            {
                ResourceScope menuResources;
                runMenus(flow);
            }
            if (!theWindow->isOpen())
                break;
            // Coming from the menus starts the total anew. Levels that follow one another add up:
            // 3000 and then 2500 frames make 5500.
            flow.gameFrames = 0;
        }

        if (const LevelCutscene scene = cutsceneBefore(flow); scene != LevelCutscene::None) {
            ResourceScope cutsceneResources;
            const std::unique_ptr<Cutscene> cutscene =
                scene == LevelCutscene::Intro ? buildIntroCutscene() : buildBabesCutscene();
            playCutscene(*cutscene);
        }
        if (!theWindow->isOpen())
            break;

        const std::optional<RecordKey> key = recordKeyOf(flow);
        const BestRun* best = key ? RecordBook::session().best(*key) : nullptr;
        // Copied before the level is played, since noteLevelTime may put a new best in its place
        // while the end screen compares with the old one.
        flow.bestFrames = best ? std::optional<std::uint32_t>(best->frames) : std::nullopt;
        // Its pictures and sounds go with it, after the screens that follow it.
        ResourceScope levelResources;
        // Declared after levelResources and therefore destroyed before it, so the level is gone by
        // the time its resources are let go.
        LevelRun level(flow, static_cast<std::uint32_t>(levelSeeds.integer(0, INT_MAX)));
        if (best && !best->track.empty())
            level.showGhost(&best->track);
        level.run(recorder);
        flow.levelFrames = level.frames();
        flow.gameFrames += level.frames();
        // This has to come before afterLevel: the record key is made from `flow`, and the
        // end-of-level screen may already move flow.level on to the next level.
        noteLevelTime(flow, level.recordedRun());
        afterLevel(flow, screens);
    }
}
