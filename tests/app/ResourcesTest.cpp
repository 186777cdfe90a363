/*
 * Checks how picture files become pixels and how loaded pictures, sounds and fonts are shared and
 * let go. Pixel preparation is tested on images in memory; the loaders are tested on files written
 * into a scratch directory, which is the current directory while it lives. The caches outlast a
 * single test, so object addresses, captured log lines and counts relative to a starting value
 * show whether something was loaded or reused. Resource scopes come last, as they decide which
 * cached entries go and which stay.
 */
#include "app/Resources.h"

#include "support/CapturedStream.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace {

const sf::Color clear(0, 0, 0, 0);
const sf::Color red(255, 0, 0);
const sf::Color white(255, 255, 255);
const sf::Color green(0, 255, 0);
// prepareImagePixels() makes pixels of exactly this colour transparent; the alpha of 255 is part
// of the match.
const sf::Color key(255, 128, 64);

sf::Image transparentImage(unsigned w, unsigned h)
{
    sf::Image image;
    image.create(w, h, clear);
    return image;
}

}  // namespace

TEST(PrepareImagePixels, ColoursTheRingAroundALonePixelOnly)
{
    sf::Image image = transparentImage(5, 5);
    image.setPixel(2, 2, red);
    prepareImagePixels(image);

    EXPECT_EQ(image.getPixel(2, 2), red);
    // The four direct neighbours take the red but keep alpha 0, so they still do not show.
    for (auto [x, y] : {std::pair{2, 1}, {1, 2}, {3, 2}, {2, 3}})
        EXPECT_EQ(image.getPixel(x, y), sf::Color(255, 0, 0, 0)) << x << "," << y;
    // The diagonal pixel (1, 1) now has coloured pixels beside it at (2, 1) and (1, 2), yet stays
    // clear: they are transparent, so colour does not spread on from them.
    for (auto [x, y] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}, {0, 0}, {2, 0}, {4, 2}, {2, 4}})
        EXPECT_EQ(image.getPixel(x, y), clear) << x << "," << y;
}

TEST(PrepareImagePixels, MultipliesTheColoursOfSeveralNeighbours)
{
    struct Row {
        const char* name;
        sf::Color left, right, expected;
    };
    // Each channel is the product of the neighbours' values divided by 255: grey gives 128 × 128 /
    // 255 = 64, and red with green leaves 0 in every channel.
    const Row rows[] = {
        {"red and white", red, white, sf::Color(255, 0, 0, 0)},
        {"red and green", red, green, sf::Color(0, 0, 0, 0)},
        {"grey and grey", sf::Color(128, 128, 128), sf::Color(128, 128, 128), sf::Color(64, 64, 64, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sf::Image image = transparentImage(5, 3);
        image.setPixel(1, 1, row.left);
        image.setPixel(3, 1, row.right);
        prepareImagePixels(image);
        // Pixel (2, 1) lies between the two set pixels; those above and below it are transparent
        // and take no part in the product.
        EXPECT_EQ(image.getPixel(2, 1), row.expected);
    }
}

TEST(PrepareImagePixels, KeyColourTurnsTransparentAndTheBorderIsNeverColoured)
{
    sf::Image image = transparentImage(4, 4);
    image.setPixel(2, 0, key);  // outermost row
    image.setPixel(1, 1, key);
    image.setPixel(2, 2, sf::Color(255, 128, 64, 200));  // not exactly the key: stays
    prepareImagePixels(image);

    // Keying lowers only the alpha and leaves the colour, and it reaches the outermost row too.
    EXPECT_EQ(image.getPixel(2, 0), sf::Color(255, 128, 64, 0));
    // The keyed inner pixel is transparent and takes its one opaque neighbour's colour.
    EXPECT_EQ(image.getPixel(1, 1).a, 0);
    EXPECT_EQ(image.getPixel(2, 2), sf::Color(255, 128, 64, 200));
}

TEST(ResourceCaches, ARepeatedRequestReturnsTheSameObjectAndLogsOnce)
{
    ScratchDir dir;
    sf::Image picture = transparentImage(4, 4);
    picture.setPixel(1, 1, key);
    ASSERT_TRUE(picture.saveToFile("picture.png"));

    CapturedOutput output;
    const std::string path = (dir.path() / "picture.png").string();
    const Picture& first = loadImage(path);
    const Picture& second = loadImage(path);
    // The addresses are compared, because equal contents would not show that the picture was
    // loaded just once.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.size(), sf::Vector2u(4, 4));
    EXPECT_EQ(loadImagePixels(path).getPixel(1, 1).a, 0);  // the texture shows the keyed pixels
    // One line for three calls: neither the second request nor loadImagePixels() logs a load.
    EXPECT_EQ(output.text(), "loadImage(): Loading " + path + "\n");
}

TEST(ResourceCaches, ARelativePathNamesTheFileInTheCurrentDirectory)
{
    const auto writePicture = [](sf::Color colour) {
        sf::Image picture;
        picture.create(4, 4, colour);
        ASSERT_TRUE(picture.saveToFile("picture.png"));
    };
    ScratchDir first;
    writePicture(red);
    CapturedOutput output;
    const Picture& redPicture = loadImage("picture.png");
    {
        // Until this block ends the current directory is the second one, so the same relative name
        // means another file.
        ScratchDir second;
        writePicture(green);
        EXPECT_NE(&loadImage("picture.png"), &redPicture);
        EXPECT_EQ(loadImagePixels("picture.png").getPixel(1, 1), green);
    }
    // However it is named, one file is loaded once.
    EXPECT_EQ(&loadImage("picture.png"), &redPicture);
    EXPECT_EQ(&loadImage("./picture.png"), &redPicture);
    // The absolute path leads to the entry first loaded by its relative name, so entries go by the
    // file and not by the text of the request.
    EXPECT_EQ(&loadImage((first.path() / "picture.png").string()), &redPicture);
    EXPECT_EQ(loadImagePixels("./picture.png").getPixel(1, 1), red);
    // Two files, two loads; the log repeats the name as it was asked for, which is why both lines
    // read the same.
    EXPECT_EQ(output.text(), "loadImage(): Loading picture.png\nloadImage(): Loading picture.png\n");
}

TEST(ResourceCaches, MissingPicturesAndSoundsAreFatalAndNotKept)
{
    ScratchDir dir;
    CapturedOutput output;
    const std::string image = (dir.path() / "missing.png").string();
    const std::string sound = (dir.path() / "missing.ogg").string();
    try {
        loadImage(image);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), "FATAL ERROR: \"Loading image\": " + image + " does not exist");
    }
    // The second attempt must fail and log again. Had the failure been cached, the log below would
    // hold one line for the sound.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            loadSoundBuffer(sound);
            FAIL() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), "FATAL ERROR: \"Loading sound buffer\": " + sound + " does not exist");
        }
    }
    EXPECT_EQ(output.text(), "loadImage(): Loading " + image + "\nloadSoundBuffer(): Loading " + sound +
                                 "\nloadSoundBuffer(): Loading " + sound + "\n");
}

TEST(ResourceCaches, WhatIsNoPlainFileIsRefusedBeforeItIsRead)
{
    ScratchDir dir;
    CapturedOutput output;
    CapturedErrors errors;
    // A FIFO would hold the game at its first read for good, a device would be read for ever.
    ASSERT_EQ(mkfifo("pipe.png", 0600), 0);
    ASSERT_EQ(mkfifo("pipe.ogg", 0600), 0);
    ASSERT_EQ(mkfifo("pipe.fgh", 0600), 0);
    // The link is followed before the kind of file is judged: the message names a device, not a
    // link.
    std::filesystem::create_symlink("/dev/zero", "zero.png");
    const struct {
        std::function<void()> load;
        std::string message;
    } cases[] = {
        {[] { loadImage("pipe.png"); }, "FATAL ERROR: \"Loading image\": pipe.png is a FIFO, not a file"},
        {[] { loadImage("zero.png"); }, "FATAL ERROR: \"Loading image\": zero.png is a device, not a file"},
        {[] { loadSoundBuffer("pipe.ogg"); }, "FATAL ERROR: \"Loading sound buffer\": pipe.ogg is a FIFO, not a file"},
    };
    for (const auto& c : cases) {
        try {
            c.load();
            // Unlike FAIL(), this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // A font that cannot be read is not fatal: texts stay blank, and the log says why.
    loadFont("pipe.fgh");
    EXPECT_EQ(errors.text(), "loadFont(): pipe.fgh is a FIFO, not a file\n");
}

TEST(ResourceCaches, AMissingFontIsKeptEmptyWithoutAnError)
{
    ScratchDir dir;
    CapturedOutput output;
    const std::string path = (dir.path() / "nofont.fgh").string();
    const sf::Font* font = nullptr;
    // The empty font is cached like a loaded one: the second request gives the same object and
    // adds no log line.
    EXPECT_NO_THROW(font = &loadFont(path));
    EXPECT_EQ(font, &loadFont(path));
    EXPECT_EQ(output.text(), "loadFont(): Loading " + path + "\n");
}

TEST(ResourceCaches, SoundsAndFontsLoadFromRealFiles)
{
    ScratchDir dir;
    CapturedOutput output;
    // A tenth of a second of mono sound at 44100 samples a second. The ramp below peaks at 99 ×
    // 300 = 29700, inside the 16-bit range.
    std::vector<sf::Int16> samples(4410);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<sf::Int16>((i % 100) * 300);
    sf::SoundBuffer written;
    ASSERT_TRUE(written.loadFromSamples(samples.data(), samples.size(), 1, 44100));
    ASSERT_TRUE(written.saveToFile("beep.wav"));

    const std::string path = (dir.path() / "beep.wav").string();
    const sf::SoundBuffer& buffer = loadSoundBuffer(path);
    EXPECT_EQ(&buffer, &loadSoundBuffer(path));
    EXPECT_EQ(buffer.getSampleCount(), samples.size());

    // This needs the DejaVu Sans font installed at this path on the machine that runs the tests.
    const sf::Font& font = loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(font.getInfo().family, "DejaVu Sans");
}

// Checking replays runs with no display, where the library cannot make a texture at all: a
// picture is then its size and what it shows, and a sprite shown it has its rectangle alone.
TEST(ResourceCaches, WithoutGraphicsAPictureHasItsSizeAndNoTexture)
{
    ScratchDir dir;
    sf::Image pixels = transparentImage(6, 4);
    pixels.setPixel(2, 1, red);
    ASSERT_TRUE(pixels.saveToFile("headless.png"));
    CapturedOutput output;
    // The flag is global and matters while the picture loads. It is set back at once so that later
    // tests get textures, and this picture stays without one.
    graphicsEnabled = false;
    const Picture& picture = loadImage("headless.png");
    graphicsEnabled = true;
    EXPECT_EQ(picture.texture(), nullptr);
    EXPECT_EQ(picture.size(), sf::Vector2u(6, 4));
    // The lone pixel at (2, 1) grown by one on each side: columns 1..3, rows 0..2.
    EXPECT_EQ(picture.coverage().visiblePart({0, 0, 6, 4}), sf::IntRect(1, 0, 3, 3));
    EXPECT_EQ(loadImagePixels("headless.png").getPixel(2, 1), red);

    sf::Sprite sprite;
    showPicture(sprite, picture);
    EXPECT_EQ(sprite.getTexture(), nullptr);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(0, 0, 6, 4));
    sprite.setTextureRect({1, 1, 2, 2});
    // With false the sprite keeps the rectangle it has; without it, as above, the rectangle
    // becomes the whole picture.
    showPicture(sprite, picture, false);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(1, 1, 2, 2));
}

// What a scope loaded goes when it ends and is loaded afresh when asked for again; what was
// loaded before it, or kept for the run, stays where it is.
TEST(ResourceScopes, LetGoOfWhatTheyLoadedAndNothingElse)
{
    ScratchDir dir;
    for (const char* name : {"before.png", "inner.png", "outer.png", "kept.png"})
        ASSERT_TRUE(transparentImage(4, 4).saveToFile(name));
    std::vector<sf::Int16> samples(441, 1000);
    sf::SoundBuffer written;
    ASSERT_TRUE(written.loadFromSamples(samples.data(), samples.size(), 1, 44100));
    ASSERT_TRUE(written.saveToFile("beep.wav"));
    CapturedOutput output;

    const Picture& before = loadImage("before.png");
    // Earlier tests may have left entries in the caches, so the counts below are taken relative to
    // these. "before.png" is already included.
    const std::size_t pictures = loadedPictureCount(), sounds = loadedSoundBufferCount();
    {
        ResourceScope outer;
        loadImage("outer.png");
        loadSoundBuffer("beep.wav");
        // Loaded inside the outer scope, but marked to outlive it.
        keepPictureForRun(loadImage("kept.png"));
        {
            ResourceScope inner;
            loadImage("inner.png");
            // A request answered from the cache does not hand the picture to the inner scope, so
            // it is still there after both scopes end.
            EXPECT_EQ(&loadImage("before.png"), &before);
            // The three are outer, kept and inner.
            EXPECT_EQ(loadedPictureCount(), pictures + 3);
        }
        EXPECT_EQ(loadedPictureCount(), pictures + 2) << "the inner scope's picture alone went";
        EXPECT_EQ(loadedSoundBufferCount(), sounds + 1);
    }
    EXPECT_EQ(loadedPictureCount(), pictures + 1) << "the picture kept for the run stays";
    EXPECT_EQ(loadedSoundBufferCount(), sounds);
    EXPECT_EQ(&loadImage("before.png"), &before);
    EXPECT_EQ(loadImage("before.png").size(), sf::Vector2u(4, 4));

    // Started after the scopes above have ended, so it holds only what the next block logs.
    CapturedOutput reloads;
    {
        ResourceScope again;
        EXPECT_EQ(loadImage("./outer.png").size(), sf::Vector2u(4, 4));
        EXPECT_EQ(loadSoundBuffer("beep.wav").getSampleCount(), samples.size());
        // Still loaded from before, so it neither logs a load nor counts among what this scope
        // lets go.
        loadImage("kept.png");
    }
    // The last line is written as the scope ends, so the text is read after the block is closed.
    EXPECT_EQ(reloads.text(), "loadImage(): Loading ./outer.png\nloadSoundBuffer(): Loading beep.wav\n"
                              "ResourceScope: let go of 1 pictures and 1 sounds\n");
}
