// Racing one level alone: which levels are on offer, the list's keys, and what follows a race.
#include "app/GameFlow.h"
#include "app/LevelTable.h"
#include "app/records/TimeAttack.h"
#include "app/screens/LevelEndScreen.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/TimeAttackScreen.h"
#include "app/SaveGame.h"

#include <gtest/gtest.h>

TEST(TimeAttack, TheLevelsOnOfferAreThoseFinishedOnTheDifficulty)
{
    // One record for each case: level 5 counts on difficulty 1 and level 2 on 0, while the level
    // file's and level 42 belong to no campaign level. Level 2 is also covered by the save at
    // level 4, and must still be listed once.
    const std::vector<RecordKey> records = {{5, "", 1}, {2, "", 0}, {ownLevelNumber, "0123456789abcdef", 1}, {42, "", 1}};
    struct Row {
        const char* name;
        int difficulty;
        std::optional<SavedGame> save;
        bool finished;
        std::vector<int> levels;
    } const rows[] = {
        {"nothing played", 2, std::nullopt, false, {}},
        {"a save at level 4: the three before it", 0, SavedGame{4, 0, false, 10}, false, {1, 2, 3}},
        {"a save on another difficulty says nothing here", 1, SavedGame{4, 0, false, 10}, false, {5}},
        {"a cheated game's save may have skipped levels", 2, SavedGame{6, 2, true, 10}, false, {}},
        {"a finished game: the whole campaign", 2, std::nullopt, true, {1, 2, 3, 4, 5, 6, 7}},
        {"records add their levels; a level file's and an unknown level's do not", 1,
         SavedGame{2, 1, false, 0}, false, {1, 5}},
    };
    // A save at level n vouches for the levels before it, if it was made on this difficulty and
    // without cheats. In the last row the save at level 2 gives 1 and the records add 5, so the
    // list is {1, 5}, in order.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(finishedLevels(row.difficulty, row.save, row.finished, records), row.levels);
    }
}

TEST(TimeAttack, TheListMovesOverLevelsAndDifficultiesAndPlaysOnlyWhatIsOnOffer)
{
    using K = sf::Keyboard;
    TimeAttackModel model;
    // One list for each difficulty. The rows are shared between them, so the cursor can stand on a
    // level that is not finished on the chosen difficulty.
    model.levels = {std::vector<int>{1, 2, 3}, std::vector<int>{1}, std::vector<int>{}};
    EXPECT_EQ(model.rows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(handleTimeAttackKey(model, K::Down), TimeAttackChoice::Moved);
    EXPECT_EQ(handleTimeAttackKey(model, K::Right), TimeAttackChoice::Moved);
    EXPECT_EQ(model.row, 1);
    EXPECT_EQ(model.difficulty, 1);
    EXPECT_EQ(handleTimeAttackKey(model, K::Enter), TimeAttackChoice::None) << "level 2 is not finished on 1";
    // Back on the first row, level 1 is in the list for difficulty 1, so the same key now plays.
    handleTimeAttackKey(model, K::Up);
    EXPECT_EQ(handleTimeAttackKey(model, K::Return), TimeAttackChoice::Play);
    // Five presses each way are more than the three rows and three difficulties, so a cursor that
    // wrapped round would end elsewhere.
    for (int i = 0; i < 5; ++i) {
        handleTimeAttackKey(model, K::Right);
        handleTimeAttackKey(model, K::Down);
    }
    EXPECT_EQ(model.row, 2) << "held at the last row";
    EXPECT_EQ(model.difficulty, 2) << "held at the last difficulty";
    // Nothing is finished on difficulty 2, so no row can be played there.
    EXPECT_EQ(handleTimeAttackKey(model, K::Space), TimeAttackChoice::None);
    EXPECT_EQ(handleTimeAttackKey(model, K::Escape), TimeAttackChoice::Leave);

    // With no levels at all there is no row to move to or to play, and the keys must cope with the
    // empty list.
    TimeAttackModel none;
    EXPECT_EQ(handleTimeAttackKey(none, K::Down), TimeAttackChoice::None);
    EXPECT_EQ(handleTimeAttackKey(none, K::Enter), TimeAttackChoice::None);

    MenuModel menu;
    FlowState flow;
    EXPECT_EQ(handleMenuKey(menu, flow, {K::T}).effect, MenuEffect::TimeAttack);
}

// A race is run again and again and never saved or finished: no marker, no closing, no save.
TEST(TimeAttack, ARaceIsPlayedAgainAndNeverSavedOrFinished)
{
    struct Row {
        const char* name;
        bool completed, quit, restart;
        LevelEndKey key;
        const char* screens;
        bool menus;
    } const rows[] = {
        {"finished, Space: again", true, false, false, LevelEndKey::Space, "stats ", false},
        {"finished, Escape: the menus", true, false, false, LevelEndKey::Escape, "stats ", true},
        {"failed, Space: again", false, false, false, LevelEndKey::Space, "stats ", false},
        {"R: again at once", false, false, true, LevelEndKey::Escape, "", false},
        {"Escape in the level", false, true, false, LevelEndKey::Space, "", true},
    };
    // Level 3 has others after it, and 7 is the last of the campaign. Neither a next level nor a
    // closing may follow a race.
    for (const int level : {3, 7}) {
        // In the last two rows no level end screen comes up, so their key is not read. It is the
        // one that would lead to the opposite result if it were.
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", level " + std::to_string(level));
            FlowState flow;
            // Starts the race before the row's flags are set, so that they describe how this level
            // ended.
            startTimeAttack(flow, level, 1);
            flow.levelCompleted = row.completed;
            flow.quitRequested = row.quit;
            flow.restartRequested = row.restart;
            // Each callback adds its word, so one comparison shows which screens ran, in which
            // order, and that no marker or closing came.
            std::string ran;
            const AfterLevelScreens screens{[&](FlowState& f) {
                                                ran += "stats ";
                                                EXPECT_FALSE(levelEndSave(f, 0)) << "a race writes no save";
                                                if (f.levelCompleted)
                                                    EXPECT_NE(levelEndPicture(f, false).find("_final"), std::string::npos)
                                                        << "no next level on offer";
                                                // The answer comes from the real rule for leaving
                                                // the screen, with the row's key in place of a
                                                // player's.
                                                return leaveLevelEnd(f.level, f.levelCompleted, row.key);
                                            },
                                            [&](int) { ran += "marker "; }, [&] { ran += "closing "; }};
            afterLevel(flow, screens);
            EXPECT_EQ(ran, row.screens);
            EXPECT_EQ(flow.showMenus, row.menus);
            // The level stays the same even when finished, so Space races it again.
            EXPECT_EQ(flow.level, level);
            // The request is used up here; left set, it would still stand after the next attempt.
            EXPECT_FALSE(flow.restartRequested);
        }
    }
    FlowState flow;
    startTimeAttack(flow, 3, 0);
    EXPECT_EQ(cutsceneBefore(flow), LevelCutscene::None) << "a race starts at once";
    // Going to the menus ends the race, so a game started from there is not treated as one.
    enterMenus(flow);
    EXPECT_FALSE(flow.timeAttack);
}
