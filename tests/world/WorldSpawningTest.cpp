/*
 * Checks how a world gets its enemies: those placed by the map, made while the world is built, and
 * the random ones that frame() adds behind the hero. A random enemy needs a registered spawn kind,
 * a spawn timer that has run down, a hero far enough from the left edge and a free block near the
 * ground. WorldInternals lets the tests read or set the timer, the spawn counter and the enemy
 * list. The last test checks the catalogue against the functions that make enemies and power-ups.
 */
#include "world/World.h"
#include "world/WorldInternals.h"

#include "app/Globals.h"
#include "app/LevelTable.h"
#include "enemies/DarkGuild.h"
#include "enemies/MeleeEnemy.h"
#include "support/CapturedStream.h"
#include "support/EnemyKindOf.h"
#include "support/Fatal.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <optional>

namespace {

class WorldSpawningTest : public WorldTest {};

// 30 blocks wide, ground on the last row (top at y 192).
const std::vector<std::string> field = {std::string(30, ' '), std::string(30, ' '), std::string(30, ' '),
                                        std::string(30, 'F')};

std::optional<EnemyKind> kindOf(const Enemy& enemy)
{
    // An empty optional equals no EnemyKind, so an enemy without a known kind fails the
    // comparisons below.
    return enemyKindOf(enemy);
}

}  // namespace

TEST_F(WorldSpawningTest, MapEnemiesAreMadeWhereTheyStandAndUnknownOnesAreLoggedAndLeftOut)
{
    // The capture must start before makeWorld(), because the unknown enemies are logged while the
    // world is being made.
    CapturedErrors errors;
    // The fourth number is the 'what' that the log quotes. The last entry has the same 'what' as
    // the first enemy, but its third number is 5 instead of 0, so it must give neither an enemy
    // nor a log line.
    World& w = makeWorld(field, {startAt(100, 150), {10, 20, 0, 0}, {11, 21, 0, 1}, {12, 22, 0, 2}, {13, 23, 0, 6},
                                 {14, 24, 0, 7}, {15, 25, 0, 10}, {16, 26, 0, 11}, {17, 20, 0, 3}, {18, 20, 0, 12},
                                 {19, 20, 0, -1}, {20, 20, 5, 0}});
    const EnemyKind expected[] = {EnemyKind::BadBrother, EnemyKind::Longmoan,   EnemyKind::Skarvel,  EnemyKind::Bitter,
                                  EnemyKind::GoldenBitter, EnemyKind::AmazonGirl, EnemyKind::DarkGuild};
    ASSERT_EQ(w.enemies().size(), std::size(expected));
    int i = 0;
    // The valid entries go up by one in x and y, so the position shows which entry made which
    // enemy. No frame has run, so nobody has moved yet.
    for (const auto& enemy : w.enemies()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kindOf(*enemy), expected[i]);
        EXPECT_EQ(enemy->x, 10 + i);
        EXPECT_EQ(enemy->y, 20 + i);
        EXPECT_FALSE(enemy->alerted);
        ++i;
    }
    // One line each, not run together.
    EXPECT_EQ(errors.text(), "World::spawnMapEntities(): Unknown enemy 'what' 3\n"
                             "World::spawnMapEntities(): Unknown enemy 'what' 12\n"
                             "World::spawnMapEntities(): Unknown enemy 'what' -1\n");
}

TEST_F(WorldSpawningTest, RandomEnemiesComeEvery46FramesBehindTheHeroInTheLevelsOrder)
{
    World& w = makeWorld(field, {startAt(1000, 191.97f)});
    w.setSpawnKinds(levelInfo(1, false).spawnKinds);
    struct Spawn {
        int frame;
        std::optional<EnemyKind> kind;
        bool operator==(const Spawn&) const = default;
    };
    std::vector<Spawn> spawns;
    // Seven periods of 46 frames bring seven spawns, the last in frame 322. The 45 frames after
    // that stop just short of an eighth, due in frame 368.
    for (int frame = 1; frame <= 7 * 46 + 45; ++frame) {
        // Taken before the frame runs, because the spawn point is expected relative to where the
        // hero stood then.
        const float heroX = w.hero().x, heroY = w.hero().y;
        w.frame();
        if (w.enemies().empty())
            continue;
        ASSERT_EQ(w.enemies().size(), 1u);
        const Enemy& enemy = *w.enemies().front();
        spawns.push_back({frame, kindOf(enemy)});
        EXPECT_EQ(enemy.x, heroX - 500);
        EXPECT_NEAR(enemy.y, heroY - 32 + gravity, 1e-3);  // already one step into its fall
        EXPECT_TRUE(enemy.alerted);                         // though the hero is out of its sight
        // Emptying the list keeps each enemy from being recorded again in the next frame and lets
        // the check above expect exactly one.
        WorldInternals::enemies(w).clear();
    }
    const std::vector<Spawn> expected = {{46, EnemyKind::Skarvel},  {92, EnemyKind::Longmoan},   {138, EnemyKind::Longmoan},
                                         {184, EnemyKind::Longmoan}, {230, EnemyKind::BadBrother}, {276, EnemyKind::Skarvel},
                                         {322, EnemyKind::Skarvel}};
    EXPECT_EQ(spawns, expected);
    EXPECT_EQ(WorldInternals::spawnCounter(w), 7u);
}

TEST_F(WorldSpawningTest, ARandomEnemyLandsInTheFreeBlockAboveTheGroundOrNowhere)
{
    // The hero at x 660 puts the spawn point in column 2 (x 160); the ground's top is at y 448.
    const std::string ground(12, 'F'), open(12, ' '), wallTop = "  F         ", slope = "  [         ";
    // The enemy starts 32 above the hero's y and keeps that offset within its block while the row
    // is chosen. A hero at y 60 gives 28, which is 28 into row 0; the free block above the ground
    // is row 6, starting at 384, so the enemy appears at 412. With a slope in row 6 it moves up to
    // row 5: 320 + 31.97 = 351.97. A wall four blocks high still leaves row 2 within reach, but
    // one of five blocks gives no spawn.
    struct Row {
        const char* name;
        std::vector<std::string> rows;
        float heroY;
        float spawnY;  // negative: no spawn
    } const rows[] = {
        {"hero standing", {open, open, open, open, open, open, open, ground}, 447.97f, 415.97f},
        {"hero in the air keeps his offset in the block", {open, open, open, open, open, open, open, ground}, 60, 412},
        {"on a slope", {open, open, open, open, open, open, slope, ground}, 447.97f, 351.97f},
        {"on top of a wall four blocks high", {open, open, open, wallTop, wallTop, wallTop, wallTop, ground}, 447.97f,
         159.97f},
        {"inside a wall five blocks high", {open, open, wallTop, wallTop, wallTop, wallTop, wallTop, ground}, 447.97f,
         -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        World& w = makeWorld(row.rows, {startAt(660, row.heroY)});
        w.addSpawnKind(1, 1);
        // With the timer at 0 the very next frame tries to spawn, so there is no need to wait out
        // a period.
        WorldInternals::spawnTimer(w) = 0;
        w.frame();
        if (row.spawnY < 0) {
            EXPECT_TRUE(w.enemies().empty());
            w.frame();  // tried again at once, in vain
            EXPECT_TRUE(w.enemies().empty());
            // A failed attempt uses up nothing: the timer stays at 0, so each frame tries again,
            // and the counter does not move on.
            EXPECT_EQ(WorldInternals::spawnTimer(w), 0);
            EXPECT_EQ(WorldInternals::spawnCounter(w), 0u);
            continue;
        }
        ASSERT_EQ(w.enemies().size(), 1u);
        EXPECT_EQ(w.enemies().front()->x, 160);
        EXPECT_NEAR(w.enemies().front()->y, row.spawnY + gravity, 1e-3);
        // 45 frames count the timer down to 0 and the one after that spawns, which makes the
        // period of 46 frames.
        EXPECT_EQ(WorldInternals::spawnTimer(w), 45);
    }
}

TEST_F(WorldSpawningTest, NoRandomEnemiesWhileTheHeroIsWithin500PixelsOfTheLeftEdge)
{
    // The spawn point would be at 400 - 500 = -100, outside the map.
    World& w = makeWorld(field, {startAt(400, 191.97f)});
    w.setSpawnKinds(levelInfo(1, false).spawnKinds);
    // 100 frames are more than two periods of 46, so two enemies would have come if the edge did
    // not prevent it. The timer runs down to 0 and waits there.
    for (int frame = 0; frame < 100; ++frame)
        w.frame();
    EXPECT_TRUE(w.enemies().empty());
    EXPECT_EQ(WorldInternals::spawnTimer(w), 0);
    EXPECT_EQ(WorldInternals::spawnCounter(w), 0u);
}

TEST_F(WorldSpawningTest, ARandomKindWithoutItsEnemyIsFatalAndTheBossIsNeverRandom)
{
    // Kind 3 has no enemy at all. Kind 11 makes the dark guild when a map places it, but is
    // refused as a random spawn with the same error. Kind 7, the golden bitter, is allowed and
    // shows that the error does not hit every kind.
    for (int kind : {3, 11, 7}) {
        SCOPED_TRACE(kind);
        World& w = makeWorld(field, {startAt(1000, 191.97f)});
        w.addSpawnKind(kind, 1);
        WorldInternals::spawnTimer(w) = 0;
        // The spawn happens inside frame(), so that is the call that throws; registering the kind
        // beforehand raises no error.
        const std::string message = thrownMessage([&] { w.frame(); });
        if (kind == 7) {
            EXPECT_EQ(message, "(no exception)");
            ASSERT_EQ(w.enemies().size(), 1u);
            EXPECT_EQ(kindOf(*w.enemies().front()), EnemyKind::GoldenBitter);
        } else {
            EXPECT_EQ(message, "FATAL ERROR: \"World random spawn: Unknown MapEntity\"");
        }
    }
}

TEST_F(WorldSpawningTest, EveryCatalogueRowMakesWhatItsRoleSays)
{
    for (const CatalogueEntry& entry : catalogue) {
        SCOPED_TRACE(entry.name);
        const bool enemy = entry.role == PlacedRole::Enemy;
        const bool powerUp = entry.role == PlacedRole::PowerUp;
        // The makers return null for a 'what' that is not theirs, so each row must get an object
        // from the maker of its role and null from the other. A special row gets null from both.
        EXPECT_EQ(makeEnemy(entry.what) != nullptr, enemy);
        EXPECT_EQ(makePowerUp(entry.what) != nullptr, powerUp);
        EXPECT_EQ(makeRandomEnemy(entry.what) != nullptr, entry.randomSpawn);
        // Being a random spawn implies being an enemy, but not the reverse: the dark guild is an
        // enemy that only a map can place.
        EXPECT_TRUE(!entry.randomSpawn || enemy);
        EXPECT_EQ(entry.type, enemy ? EnemyEntity : powerUp ? PowerUpEntity : SpecialEntity);
        // Comparing addresses requires the lookup to return this very row, so two rows sharing a
        // name would fail here.
        EXPECT_EQ(catalogueEntry(std::string_view(entry.name)), &entry);
    }
    // The catalogue's size is the first number past its end and -1 lies just before its start;
    // both must give null.
    EXPECT_EQ(makeEnemy(catalogueSize), nullptr);
    EXPECT_EQ(makePowerUp(-1), nullptr);
}
