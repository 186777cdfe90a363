// The pictures agree with what the game's code assumes about them: feet rows and canvas
// sizes of every actor kind, block and sheet sizes, seamless backdrops, the HUD frame.

#include "tools/AssetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::vector<std::string> picturesUnder(const std::string& folder)
{
    std::vector<std::string> found;
    for (const std::string& path : manifestPaths())
        if (startsWith(path, folder))
            found.push_back(path);
    return found;
}

struct ActorKind {
    const char* folder;
    unsigned width, height;  // one canvas for every frame
    int feetRow;             // the kind's centerOverrideY, or the bottom row when automatic
    double boxWidth, boxHeight;  // the collision box
    std::vector<std::string> airborne;  // frames whose feet may leave the row
    const char* idle;
};

// Feet rows and boxes as the enemy kinds and the hero set them up; the canvas sizes are the
// art's, fixed here so a redrawn frame cannot drift from its siblings.
const ActorKind actorKinds[] = {
    {"thevarrok", 40, 52, 51, 18, 50, {}, "run0"},
    {"badbrother", 160, 128, 114, 35, 84, {}, "laugh0"},
    {"longmoan", 96, 128, 114, 24, 50, {"jump"}, "walk2"},
    {"skarvel", 96, 128, 125, 24, 50, {"jump"}, "idle"},
    {"bitter", 256, 256, 247, 28, 65, {"fall0", "fall1"}, "idle"},
    {"darkguild", 256, 256, 247, 48, 87, {"falling0", "falling1"}, "walk0"},
    {"amazongirl", 96, 128, 120, 24, 50, {"jump"}, "idle0"},
    {"credits", 64, 72, 71, 24, 50, {}, "zelmar"},
};

std::string frameName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return path.substr(slash + 1, path.find_last_of('.') - slash - 1);
}

}  // namespace

TEST(ActorPictures, EveryFrameOfAKindSharesCanvasAndStandsOnTheFeetRow)
{
    for (const ActorKind& kind : actorKinds) {
        SCOPED_TRACE(kind.folder);
        int frames = 0;
        for (const std::string& path : picturesUnder(std::string("./images/actors/") + kind.folder + "/")) {
            const std::string name = frameName(path);
            // The hero's head and gun are separate pictures with their own canvases.
            if (std::string(kind.folder) == "thevarrok" && !startsWith(name, "run"))
                continue;
            ++frames;
            SCOPED_TRACE(name);
            const sf::Image image = loadPicture(path);
            EXPECT_EQ(image.getSize().x, kind.width);
            EXPECT_EQ(image.getSize().y, kind.height);
            // Nothing may hang below the feet: the game puts that row on the ground.
            EXPECT_TRUE(opaqueExtent(image, 24, kind.feetRow + 1).empty());
            if (std::find(kind.airborne.begin(), kind.airborne.end(), name) != kind.airborne.end())
                continue;
            const Extent figure = opaqueExtent(image);
            EXPECT_EQ(figure.bottom, kind.feetRow);
            // Whatever touches the ground stays under the body, never beyond its box.
            const Extent touching = opaqueExtent(image, 128, kind.feetRow, kind.feetRow);
            ASSERT_FALSE(touching.empty());
            EXPECT_GE(touching.left, kind.width / 2.0 - kind.boxWidth / 2 - 12);
            EXPECT_LE(touching.right, kind.width / 2.0 + kind.boxWidth / 2 + 12);
            if (name == kind.idle) {
                const Extent feet = opaqueExtent(image, 128, kind.feetRow - 2, kind.feetRow);
                EXPECT_NEAR((feet.left + feet.right) / 2.0, kind.width / 2.0, 6.0);
            }
        }
        EXPECT_GT(frames, 0);
    }
}

TEST(ActorPictures, TheStandingFigureIsAsTallAsItsBox)
{
    for (const ActorKind& kind : actorKinds) {
        SCOPED_TRACE(kind.folder);
        const sf::Image image = loadPicture(std::string("./images/actors/") + kind.folder + "/" + kind.idle + ".png");
        const Extent figure = opaqueExtent(image);
        const double height = kind.feetRow - figure.top + 1;
        EXPECT_GE(height, kind.boxHeight * 0.85);
        EXPECT_LE(height, kind.boxHeight * 1.45);
    }
}

TEST(ActorPictures, TheStrikingFrameReachesWhereTheBlowLands)
{
    // The game makes the blow's hit box on one attack picture, reach ahead of the enemy and
    // hitOffsetY above its feet; the weapon drawn on that picture has to be in it.
    struct Blow {
        const char* frame;
        double originX;
        int feetRow;
        double reach, hitOffsetY, hitSize;
    };
    const Blow blows[] = {
        {"badbrother/hammer2", 80, 114, 55, -33, 22}, {"longmoan/attack1", 48, 114, 34, -33, 13},
        {"skarvel/hit2", 48, 125, 32, -28, 15},        {"bitter/attack1", 128, 247, 68, -54, 38},
        {"amazongirl/attack1", 48, 120, 29, -38, 37.5}, {"darkguild/attack1", 128, 247, 15.5, -76.5, 125},
    };
    for (const Blow& blow : blows) {
        SCOPED_TRACE(blow.frame);
        const sf::Image image = loadPicture(std::string("./images/actors/") + blow.frame + ".png");
        const double cx = blow.originX + blow.reach, cy = blow.feetRow + blow.hitOffsetY, half = blow.hitSize / 2;
        int inside = 0;
        for (int y = static_cast<int>(cy - half); y <= static_cast<int>(cy + half); ++y)
            for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x)
                if (x >= 0 && y >= 0 && x < static_cast<int>(image.getSize().x) && y < static_cast<int>(image.getSize().y) &&
                    image.getPixel(x, y).a >= 200)
                    ++inside;
        EXPECT_GE(inside, blow.hitSize * blow.hitSize * 0.08);
    }
}

TEST(ActorPictures, TheHeroHeadsAndGunsMatchEachOther)
{
    const std::string dir = "./images/actors/thevarrok/";
    const sf::Image head = loadPicture(dir + "head.png");
    for (const char* other : {"pussy_head.png", "something"})
        EXPECT_EQ(loadPicture(dir + other).getSize(), head.getSize()) << other;
    const sf::Image front = loadPicture(dir + "gun_aim_front.png");
    const sf::Image back = loadPicture(dir + "gun_aim_back.png");
    EXPECT_EQ(front.getSize(), back.getSize());
    // Both pictures turn about their middle: the gun must cross it.
    EXPECT_GE(front.getPixel(front.getSize().x / 2, front.getSize().y / 2).a, 128);
    // The muzzle sits 22 pixels ahead of the middle, where the shots start.
    const Extent gun = opaqueExtent(front);
    EXPECT_NEAR(gun.right, front.getSize().x / 2.0 + 22, 2.0);
    EXPECT_NE(std::vector<sf::Uint8>(front.getPixelsPtr(), front.getPixelsPtr() + 4 * front.getSize().x * front.getSize().y),
              std::vector<sf::Uint8>(back.getPixelsPtr(), back.getPixelsPtr() + 4 * back.getSize().x * back.getSize().y));
}

TEST(BlockPictures, AreAll64Square)
{
    const std::vector<std::string> blocks = picturesUnder("./images/blocks/");
    EXPECT_EQ(blocks.size(), 106u);
    for (const std::string& path : blocks) {
        const sf::Image image = loadPicture(path);
        EXPECT_EQ(image.getSize(), sf::Vector2u(64, 64)) << path;
    }
}

TEST(BlockPictures, SlopesShowTheirSurfaceOnTheCollisionDiagonal)
{
    struct Slope {
        const char* path;
        bool risesToTheRight;  // '[' solid lower right; ']' solid lower left
    };
    const Slope slopes[] = {
        {"./images/blocks/new_dirt/flat_dirt_7_a.png", true}, {"./images/blocks/new_dirt/flat_dirt_7_b.png", true},
        {"./images/blocks/new_dirt/flat_dirt_9_a.png", false}, {"./images/blocks/new_dirt/flat_dirt_9_b.png", false},
        {"./images/blocks/fg/7+_dirt.png", true}, {"./images/blocks/fg/9+_dirt.png", false},
    };
    for (const Slope& slope : slopes) {
        SCOPED_TRACE(slope.path);
        const sf::Image image = loadPicture(slope.path);
        for (int x = 4; x < 64; x += 6) {
            const int surface = slope.risesToTheRight ? 64 - x : x;
            // Solid a little below the diagonal, open sky well above it.
            if (surface + 4 < 64) {
                EXPECT_GE(image.getPixel(x, surface + 4).a, 200) << "x " << x;
            }
            if (surface - 9 >= 0) {
                EXPECT_LE(image.getPixel(x, surface - 9).a, 40) << "x " << x;
            }
        }
    }
}

TEST(Pictures, ExplosionSheetsGrowThenFade)
{
    for (const char* path : {"./images/explosions/broad.png", "./images/explosions/compact.png"}) {
        SCOPED_TRACE(path);
        const sf::Image sheet = loadPicture(path);
        ASSERT_EQ(sheet.getSize(), sf::Vector2u(256, 256));
        std::vector<double> ink(16, 0.0);
        for (int frame = 0; frame < 16; ++frame)
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    ink[frame] += sheet.getPixel((frame % 4) * 64 + x, (frame / 4) * 64 + y).a;
        const auto peak = std::max_element(ink.begin(), ink.end()) - ink.begin();
        EXPECT_GE(peak, 2);
        EXPECT_LE(peak, 12);
        EXPECT_LT(ink[0], ink[peak] * 0.7);
        EXPECT_LT(ink[15], ink[peak] * 0.35);
        // A blast is drawn up to five times as large and turning: smoke at a picture's sides
        // would show its square outline.
        int sideInk = 0;
        for (int frame = 0; frame < 16; ++frame)
            for (int i = 0; i < 64; ++i)
                for (const sf::Vector2u at : {sf::Vector2u(0, i), sf::Vector2u(63, i), sf::Vector2u(i, 0), sf::Vector2u(i, 63)})
                    sideInk = std::max<int>(sideInk, sheet.getPixel((frame % 4) * 64 + at.x, (frame / 4) * 64 + at.y).a);
        EXPECT_LE(sideInk, 24);
    }
}

TEST(Pictures, BackdropsTileWithoutASeamAndShowTheSkyAt10_10)
{
    struct Backdrop {
        const char* path;
        bool tilesVertically;
    };
    const Backdrop backdrops[] = {
        {"./images/backgrounds/dead_woods.png", false},         {"./images/backgrounds/dead_woods_afternoon.png", false},
        {"./images/backgrounds/dead_woods_daylight.png", false}, {"./images/backgrounds/dead_woods_penumbra.png", false},
        {"./images/backgrounds/dark_dirt_background.png", true},
    };
    auto difference = [](sf::Color a, sf::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    for (const Backdrop& backdrop : backdrops) {
        SCOPED_TRACE(backdrop.path);
        const sf::Image image = loadPicture(backdrop.path);
        const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
        // The wrap from the last column to the first is no rougher than the picture's own
        // steps from one column (or row) to the next, on average.
        double seam = 0, inside = 0;
        for (int y = 0; y < h; ++y) {
            seam += difference(image.getPixel(w - 1, y), image.getPixel(0, y));
            for (int x = 0; x + 1 < w; ++x)
                inside += difference(image.getPixel(x, y), image.getPixel(x + 1, y));
        }
        EXPECT_LE(seam, inside / (w - 1) * 2.0 + h);
        if (backdrop.tilesVertically) {
            double vseam = 0, vinside = 0;
            for (int x = 0; x < w; ++x) {
                vseam += difference(image.getPixel(x, h - 1), image.getPixel(x, 0));
                for (int y = 0; y + 1 < h; ++y)
                    vinside += difference(image.getPixel(x, y), image.getPixel(x, y + 1));
            }
            EXPECT_LE(vseam, vinside / (h - 1) * 2.0 + w);
        } else {
            // What shows beyond the picture is the colour at (10, 10); it must be the sky
            // along the whole top edge.
            const sf::Color sky = image.getPixel(10, 10);
            EXPECT_EQ(sky.a, 255);
            for (int x = 0; x < w; x += 8)
                EXPECT_LE(difference(image.getPixel(x, 0), sky), 12) << "x " << x;
        }
    }
}

TEST(Pictures, TheHudFrameIsTransparentAboveItsBar)
{
    const sf::Image frame = loadPicture("./images/hud/frame.png");
    ASSERT_EQ(frame.getSize(), sf::Vector2u(800, 600));
    EXPECT_TRUE(opaqueExtent(frame, 1, 0, 499).empty());
    // The frame surrounds where the counters, bars and icon are drawn.
    const Extent bar = opaqueExtent(frame, 128, 500);
    EXPECT_LE(bar.top, 534);
    EXPECT_LE(bar.left, 76);
    EXPECT_GE(bar.right, 770);
}

TEST(Pictures, HudGlyphsShareOneSizeThatFitsAStatisticsLine)
{
    const sf::Image zero = loadPicture("./images/hud/numbers/50/0.png");
    EXPECT_GE(zero.getSize().y, 36u);
    EXPECT_LE(zero.getSize().y, 47u);
    // Six digits centred on 400 and three from 681 must stay on the screen.
    EXPECT_LE(681 + 3 * zero.getSize().x, 800u);
    for (const std::string& path : picturesUnder("./images/hud/numbers/50/"))
        EXPECT_EQ(loadPicture(path).getSize(), zero.getSize()) << path;
}

TEST(Pictures, TheBarrelFillsItsBox)
{
    const sf::Image barrel = loadPicture("./images/misc/explosive_barrel.png");
    const Extent body = opaqueExtent(barrel);
    EXPECT_NEAR(body.left, 13, 3);
    EXPECT_NEAR(body.right, 40, 3);
    EXPECT_NEAR(body.top, 4, 3);
    EXPECT_NEAR(body.bottom, 33, 3);
}

TEST(Pictures, FullScreenPicturesAre800By600AndNothingIsEmpty)
{
    for (const std::string& path : picturesUnder("./images/screens/"))
        EXPECT_EQ(loadPicture(path).getSize(), sf::Vector2u(800, 600)) << path;
    // Shot segments show nothing, and block picture 0 is drawn beside real pictures.
    EXPECT_TRUE(opaqueExtent(loadPicture("./images/nothing.png"), 1).empty());
    EXPECT_TRUE(opaqueExtent(loadPicture("./images/blocks/0_workaround.png"), 1).empty());
    // The statistics screens cover the whole window.
    for (const char* path : {"./images/screens/level_end_stats.png", "./images/screens/level_end_stats_cheats.png",
                             "./images/screens/level_failure.png", "./images/screens/nuke_bg.png"})
        EXPECT_EQ(opaqueExtent(loadPicture(path), 255).width(), 800) << path;
}
