/*
 * Plays small levels with the editor switched on and checks what its keys, brushes and choosers do
 * to the map, the hero, the read-out and the files on disk. A test first makes a run, through
 * start() or by hand, because step(), frame(), editor() and map() all go through it. Input then
 * goes in one frame at a time: pressed keys, held editor flags, a mouse position and the hero's
 * own bits. step() only advances the run, while frame() also draws it. F12 has to be pressed
 * before an edit counts, and pressed again to let the level move on.
 */
#include "app/editor/Editor.h"

#include "app/Globals.h"
#include "app/LevelRun.h"
#include "map/BlockImagePaths.h"
#include "support/CapturedStream.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

// Picture cells are 48 pixels square, 16 to a row, and the first row starts at y 64. An index is
// row * 16 + column, and -1 means that no picture is under the mouse.
TEST(EditorRules, ThePaletteNeverPicksBeyondTheBlockPictures)
{
    struct Row {
        const char* name;
        sf::Vector2f mouse;
        int index;
    };
    // The last picture is at column 12 of row 6, so 6 * 16 + 12 = 108; the cell after it already
    // gives -1. At x -0.5 a plain cast would truncate to column 0, so the sign must be tested
    // first. 1e30 does not fit an int, and casting it before a range check would be undefined
    // behaviour.
    const Row rows[] = {
        {"preview row", {10, 63.9f}, -1},
        {"first cell", {0, 64}, 0},
        {"second cell", {48, 64}, 1},
        {"last column", {15 * 48 + 47, 64}, 15},
        {"right of the grid", {16 * 48, 64}, -1},
        {"left of the grid", {-0.5f, 100}, -1},
        {"second row", {0, 64 + 48}, 16},
        {"last picture", {12 * 48, 64 + 6 * 48}, 108},
        {"past the last picture", {13 * 48, 64 + 6 * 48}, -1},
        {"below the grid", {0, 64 + 7 * 48}, -1},
        {"far away", {1e30f, 1e30f}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(paletteIndex(row.mouse), row.index);
    }
    // The grid covers x 0 to 768 and y 64 to 400, so the sweep passes it on all four sides. Steps
    // of 7 share no factor with 48, which makes the samples fall at changing places within the
    // cells.
    for (float y = -100; y < 700; y += 7)
        for (float x = -100; x < 900; x += 7) {
            const int index = paletteIndex({x, y});
            ASSERT_TRUE(index >= -1 && index < blockImageCount) << x << ", " << y;
        }
}

namespace {

class EditorTest : public WorldTest {
protected:
    EditorTest() { useTestWindow(); }

    // The fixture owns the run and the caller gets a reference, which dies with the next start()
    // or run.reset(). The level file and the flow must be ready before LevelRun is constructed
    // from them.
    LevelRun& start(int difficulty = 0)
    {
        writeFile("level2.lvl", levelText(road, {startAt(200, 191.97f), {700, 191.97f, EnemyEntity, WhatLongmoan}}));
        flow.level = 2;
        flow.difficulty = difficulty;
        flow.editorAvailable = editorAvailable;
        run = std::make_unique<LevelRun>(flow, 1);
        // Without random spawning the only enemy is the one from the file, so enemies().front()
        // and the record counts stay predictable.
        run->world().setRandomSpawning(false);
        return *run;
    }

    // Each call builds a fresh FrameInput, so nothing stays held from one frame to the next unless
    // the test passes it again. The defaults mean no key, no brush, and the mouse at (0, 0).
    LevelRun::Outcome step(std::vector<KeyPress> keys = {}, EditorHeld held = {}, sf::Vector2f mouse = {},
                           int heroBits = 0)
    {
        FrameInput input;
        input.keys = std::move(keys);
        input.editor = held;
        input.mouse = mouse;
        input.held = heroBits;
        return run->step(input);
    }

    // A frame with its drawing, as the game runs it.
    void frame(std::vector<KeyPress> keys = {}, EditorHeld held = {}, sf::Vector2f mouse = {})
    {
        // ASSERT_EQ needs a function that returns void, and on failure it leaves only this helper;
        // the calling test carries on.
        ASSERT_EQ(step(std::move(keys), held, mouse), LevelRun::Outcome::Running);
        run->present();
    }

    static KeyPress key(sf::Keyboard::Key code) { return {code, false, false, false}; }

    Editor& editor() { return run->editor(); }
    bool editorAvailable = true;  // the game started with --editor
    Map& map() { return run->world().map(); }

    FlowState flow;
    std::unique_ptr<LevelRun> run;
    // Twenty columns by four rows of 64 pixels. The floor is row 3, its top at y 192, so a start
    // at 191.97 puts the hero just above it.
    const std::vector<std::string> road = {"                    ", "                    ", "                    ",
                                           "FFFFFFFFFFFFFFFFFFFF"};
};

// World position of a block's centre: column 3, row 3 gives (224, 224).
sf::Vector2f middleOf(int column, int row)
{
    return {column * 64 + 32.0f, row * 64 + 32.0f};
}

// The reverse of paletteIndex(): index 100 is column 4 of row 6, so its centre is at (216, 376).
sf::Vector2f paletteCellOf(int index)
{
    return {(index % 16) * 48 + 24.0f, 64 + (index / 16) * 48 + 24.0f};
}

}  // namespace

TEST_F(EditorTest, F12StandsTheLevelStillAndMarksItCheatedAtEveryDifficulty)
{
    for (int difficulty : {0, 2}) {
        SCOPED_TRACE(difficulty);
        LevelRun& level = start(difficulty);
        // Some frames of normal play first, so that the positions and the fade compared below come
        // from a level in motion.
        for (int frame = 0; frame < 20; ++frame)
            step();
        Player& hero = level.world().hero();
        const Enemy& enemy = *level.world().enemies().front();
        const sf::Vector2f heroAt(hero.x, hero.y), enemyAt(enemy.x, enemy.y);
        const int health = hero.health;
        const sf::Uint8 fade = level.levelStartSprite().getColor().a;

        step({key(sf::Keyboard::F12)});
        EXPECT_TRUE(level.editorMode());
        EXPECT_TRUE(flow.cheatedThisLevel);
        EXPECT_TRUE(flow.cheatsUsed);
        // The hero's bits are held and cheat keys pressed all the while, so a level that still ran
        // would show in the checks below. The mouse moves 10 pixels a frame and ends at 29 * 10 =
        // 290, the aim expected afterwards.
        for (int frame = 0; frame < 30; ++frame)
            step({key(sf::Keyboard::PageUp), key(sf::Keyboard::End)}, {}, {frame * 10.0f, 50},
                 InputRight | InputJump | InputFire);
        EXPECT_EQ(sf::Vector2f(hero.x, hero.y), heroAt);
        EXPECT_EQ(sf::Vector2f(enemy.x, enemy.y), enemyAt);
        EXPECT_EQ(hero.health, health);  // no cheat key works in the editor
        EXPECT_FALSE(level.exitSequence().isRunning());
        EXPECT_LT(level.levelStartSprite().getColor().a, fade);  // the sequences go on
        EXPECT_EQ(hero.targetX, 290);                            // and the hero still aims

        // R moves the hero even while the level stands still. With the mouse at (0, 0) he ends at
        // y 64, with no falling speed left over.
        step({key(sf::Keyboard::R)});
        EXPECT_EQ(hero.y, 64);
        EXPECT_EQ(hero.vy, 0);

        step({key(sf::Keyboard::F12)});
        EXPECT_FALSE(level.editorMode());
        for (int frame = 0; frame < 5; ++frame)
            step({}, {}, {}, InputRight);
        EXPECT_GT(hero.x, heroAt.x);
        // The run writes its cheat marks into flow, so it goes before flow is replaced. The fresh
        // flow also makes the second difficulty earn those marks itself.
        run.reset();
        flow = FlowState{};
    }
}

TEST_F(EditorTest, WithoutTheEditorOptionF12DoesNothing)
{
    // Must be set before start(), which copies it into the flow that the run is built from.
    editorAvailable = false;
    LevelRun& level = start(2);
    for (int frame = 0; frame < 20; ++frame)
        step();
    Player& hero = level.world().hero();
    const float x = hero.x;
    step({key(sf::Keyboard::F12)});
    EXPECT_FALSE(level.editorMode());
    EXPECT_FALSE(flow.cheatedThisLevel);
    EXPECT_FALSE(flow.cheatsUsed);
    // W is the editor's exit brush: nothing of the editor reaches the level.
    EditorHeld exitBrush;
    exitBrush.type = BlockType::exit;
    // The mouse is on the hero in each step, so a working brush would paint the very blocks he
    // walks through, which is where the last check looks.
    for (int frame = 0; frame < 5; ++frame)
        step({}, exitBrush, {hero.x, hero.y}, InputRight);
    EXPECT_GT(hero.x, x);
    EXPECT_NE(level.world().map().block(static_cast<int>(hero.x / 64), static_cast<int>(hero.y / 64)).type, BlockType::exit);
}

TEST_F(EditorTest, EditsAreLiveWhenTheLevelResumes)
{
    LevelRun& level = start();
    for (int frame = 0; frame < 30; ++frame)
        step();
    Player& hero = level.world().hero();
    const float standing = hero.y;
    // The start at x 200 lies in column 3, only 8 pixels from its left edge at 192.
    const int column = static_cast<int>(hero.x / 64);
    step({key(sf::Keyboard::F12)});
    EditorHeld clear;
    clear.clear = true;
    // The neighbours go too, since a hero standing near a block's edge could be held up by the
    // next one.
    for (int below : {column - 1, column, column + 1})
        step({}, clear, middleOf(below, 3));
    step({key(sf::Keyboard::F12)});
    for (int frame = 0; frame < 20; ++frame)
        step();
    // y grows downwards, so a larger value means that he fell.
    EXPECT_GT(hero.y, standing + 20);  // the floor under him is gone
}

TEST_F(EditorTest, BrushesTypeKeysAndBothButtonsPaintBlocks)
{
    start();
    step({key(sf::Keyboard::F12)});
    EditorHeld palette;
    palette.palette = true;
    palette.paint = true;
    // With the palette open the paint button picks the foreground picture and the clear button the
    // background. The flags are switched over in between, so that the second pick leaves the first
    // alone.
    step({}, palette, paletteCellOf(72));
    palette.paint = false;
    palette.clear = true;
    step({}, palette, paletteCellOf(9));
    EXPECT_EQ(editor().fgBrush, 72);
    EXPECT_EQ(editor().bgBrush, 9);

    EditorHeld paint;
    paint.paint = true;
    step({}, paint, middleOf(2, 1));
    // Painting lays both chosen pictures and leaves the block's type as it was.
    EXPECT_EQ(map().block(2, 1).type, BlockType::empty);
    EXPECT_EQ(map().block(2, 1).fg, 72);
    EXPECT_EQ(map().block(2, 1).bg, 9);

    // The mouse sweeps over three blocks while the key stays down.
    EditorHeld slope;
    slope.type = BlockType::slopeUp;
    for (int column : {4, 5, 6})
        step({}, slope, middleOf(column, 3));
    for (int column : {4, 5, 6}) {
        EXPECT_EQ(map().block(column, 3).type, BlockType::slopeUp);
        EXPECT_EQ(map().block(column, 3).fg, 72);  // the pictures stay
    }
    // The column next to the sweep was never under the mouse and must keep its type.
    EXPECT_EQ(map().block(7, 3).type, BlockType::solid);

    EditorHeld both;
    both.paint = both.clear = true;
    step({}, both, middleOf(4, 3));
    EXPECT_EQ(map().block(4, 3).type, BlockType::empty);
    EXPECT_EQ(map().block(4, 3).fg, 0);
    EXPECT_EQ(map().block(4, 3).bg, 0);
    // A type key held with both buttons: the pictures are still cleared, but the type is that of
    // the key, not empty.
    both.type = BlockType::exit;
    step({}, both, middleOf(2, 1));
    EXPECT_EQ(map().block(2, 1).type, BlockType::exit);
    EXPECT_EQ(map().block(2, 1).fg, 0);

    // Outside the map nothing happens.
    for (sf::Vector2f outside : {sf::Vector2f(-1, 10), sf::Vector2f(10, -1), sf::Vector2f(20 * 64, 10)})
        step({}, both, outside);
}

TEST_F(EditorTest, PlacesTheChosenObjectsAndDeletesEveryMarkerUnderTheMouse)
{
    start();
    // A reference to the map's own list, so it shows later additions and removals. It starts with
    // the file's two records, the start position and the enemy; the three placed below follow from
    // index 2.
    std::vector<MapEntity>& records = map().entities();
    frame({key(sf::Keyboard::F12)});

    // Holding B with the button down on the fourth enemy icon picks it.
    std::vector<sf::Vector2u> sizes;
    for (const ChooserEntry& entry : editor().enemyChoices())
        sizes.push_back(entry.icon->size());
    // The rectangles depend on the icon sizes, so the test asks the same layout function instead
    // of fixing pixel numbers. Index 3 is the fourth icon.
    const sf::IntRect icon = chooserLayout(sizes)[3];
    EditorHeld chooser;
    chooser.enemies = true;
    chooser.paint = true;
    // The chooser is hit through `pixel`; the world position `mouse` stays at (0, 0) in this
    // frame.
    chooser.pixel = {icon.left + icon.width / 2, icon.top + icon.height / 2};
    frame({}, chooser);
    EXPECT_EQ(editor().selectedEnemy, WhatBitter);

    // E places the enemy just chosen, while P and O place the choices their lists start with.
    frame({key(sf::Keyboard::E)}, {}, {300, 150});
    frame({key(sf::Keyboard::P)}, {}, {310, 160});
    frame({key(sf::Keyboard::O)}, {}, {500, 150});
    ASSERT_EQ(records.size(), 5u);
    const MapEntity placed[] = {{300, 150, EnemyEntity, WhatBitter},
                                {310, 160, PowerUpEntity, WhatCigars},
                                {500, 150, SpecialEntity, WhatStartPosition}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[2 + i].x, placed[i].x);
        EXPECT_EQ(records[2 + i].y, placed[i].y);
        EXPECT_EQ(records[2 + i].type, placed[i].type);
        EXPECT_EQ(records[2 + i].what, placed[i].what);
    }

    frame({key(sf::Keyboard::Delete)}, {}, {400, 100});  // on no marker
    EXPECT_EQ(records.size(), 5u);
    // The boxes (285..315, 120..150) and (295..325, 130..160) share (295..315, 130..150).
    frame({key(sf::Keyboard::Delete)}, {}, {315, 150});
    // (315, 150) is the corner of the first box and inside the second, so edges count as hits and
    // one key press removes both. The start position moves up from index 4 to 2.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].what, WhatStartPosition);
}

TEST_F(EditorTest, SavesBesideTheCreditsLevelAndKeepsEveryEditWhenItCannot)
{
    const std::string level = levelText(road, {startAt(200, 191.97f)});
    writeFile("credits.lvl", level);
    flow.creditsMode = true;
    flow.editorAvailable = true;
    run = std::make_unique<LevelRun>(flow, 1);
    World& world = run->world();
    frame({key(sf::Keyboard::F12)});
    // Both coordinates are exact in binary, so they can be compared for equality after being
    // written as text and read back.
    frame({key(sf::Keyboard::E)}, {}, {640.5f, 191.25f});

    // A folder where the copy should go: the write fails, the editor goes on.
    std::filesystem::create_directory("credits.lvl.new.txt");
    const std::size_t sounds = world.sounds().size();
    {
        CapturedErrors log;
        frame({key(sf::Keyboard::S)});
        // The system's reason, and no word of a fatal error for what is not one.
        EXPECT_NE(log.text().find("Editor::save(): credits.lvl.new.txt not written: Is a directory;"), std::string::npos)
            << log.text();
        EXPECT_EQ(log.text().find("FATAL"), std::string::npos) << log.text();
    }
    EXPECT_TRUE(run->editorMode());
    EXPECT_EQ(world.map().entities().size(), 2u);
    EXPECT_NE(editor().readOut().find("NOT SAVED: credits.lvl.new.txt"), std::string::npos) << editor().readOut();
    // A failed save makes no sound; the successful one further down adds exactly one.
    EXPECT_EQ(world.sounds().size(), sounds);

    std::filesystem::remove("credits.lvl.new.txt");
    frame({key(sf::Keyboard::S)});
    EXPECT_NE(editor().readOut().find("Saved credits.lvl.new.txt"), std::string::npos) << editor().readOut();
    EXPECT_EQ(world.sounds().size(), sounds + 1);
    // The level itself is untouched, since saving writes a copy beside it. Loading that copy as a
    // Map proves that the game can read it.
    EXPECT_EQ(readFile("credits.lvl"), level);
    const Map saved("credits.lvl.new.txt");
    ASSERT_EQ(saved.entities().size(), 2u);
    EXPECT_EQ(saved.entities()[1].x, 640.5f);
    EXPECT_EQ(saved.entities()[1].y, 191.25f);
    EXPECT_EQ(saved.entities()[1].what, WhatBadBrother);
}

TEST_F(EditorTest, TheReadOutNamesTheTileAndKeepsItsSizeOnScreenAtAnyZoom)
{
    start();
    frame({key(sf::Keyboard::F12)});
    frame({}, {}, middleOf(3, 3));
    // rfind() with position 0 matches only at the very start, so this tests the beginning of the
    // text.
    EXPECT_EQ(editor().readOut().rfind("Ostravel - FPS: ", 0), 0u) << editor().readOut();
    EXPECT_NE(editor().readOut().find("\nTile: (3:3) - Type: F\n"), std::string::npos) << editor().readOut();

    EditorHeld palette;
    palette.palette = true;
    frame({}, palette, paletteCellOf(100));
    EXPECT_NE(editor().readOut().find("\nPalette index: 100\n"), std::string::npos) << editor().readOut();

    // Screen pixels per pixel of the text as laid out; the frame rate changes the text itself.
    auto screenScale = [&] {
        const sf::FloatRect bounds = editor().text().getGlobalBounds();
        const sf::Vector2i topLeft = theWindow->mapCoordsToPixel({bounds.left, bounds.top});
        const sf::Vector2i bottomRight =
            theWindow->mapCoordsToPixel({bounds.left + bounds.width, bounds.top + bounds.height});
        // Width on the screen divided by width as laid out. 1 means that the view's zoom and the
        // text's own scale cancel out, as with zoom 2 and scale 0.5.
        return static_cast<float>(bottomRight.x - topLeft.x) / editor().text().getLocalBounds().width;
    };
    frame({}, {}, {-100, -100});
    EXPECT_EQ(editor().text().getScale().x, 1);
    EXPECT_NEAR(screenScale(), 1, 0.02);
    // The new zoom shows in the text only after the next frame has been run and drawn.
    editor().zoom = 2;
    frame({}, {}, {-100, -100});
    EXPECT_EQ(editor().text().getScale().x, 0.5f);
    EXPECT_NEAR(screenScale(), 1, 0.02);
    // The read-out stays inside the window.
    const sf::FloatRect bounds = editor().text().getGlobalBounds();
    EXPECT_LE(theWindow->mapCoordsToPixel({bounds.left + bounds.width, 0}).x, 800);
}
