// Every reader of the game's files checks what it opens: a FIFO in place of a picture is refused
// at once instead of holding the game for good, and every fatal error names its file and why.
#include "app/InputFile.h"

#include "app/Resources.h"
#include "app/SaveGame.h"
#include "app/screens/LogoScreen.h"
#include "app/screens/ScreenPicture.h"
#include "map/BigImage.h"
#include "map/Map.h"
#include "world/HUD.h"

#include "support/CapturedStream.h"
#include "support/Fatal.h"
#include "support/GameData.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// The game's pictures linked into the working directory, all but the HUD's frame, whose place
// each test fills as it needs.
void linkPicturesButTheFrame()
{
    const std::filesystem::path images = std::filesystem::path(VARROK_DATA_DIR) / "images";
    std::filesystem::create_directories("images/hud");
    for (const auto& entry : std::filesystem::directory_iterator(images))
        if (entry.path().filename() != "hud")
            std::filesystem::create_directory_symlink(entry.path(), "images" / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(images / "hud"))
        if (entry.path().filename() != "frame.png")
            std::filesystem::create_symlink(entry.path(), "images/hud" / entry.path().filename());
}

// Runs a reader with a FIFO in place of its file. A reader that still waits on the FIFO after
// five seconds is let go by writers that open and close it, so that the test fails instead of
// hanging; true when the reader never needed them.
bool readsWithoutWaiting(const std::string& fifo, const std::function<void()>& read)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false, released = false;
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, std::chrono::seconds(5), [&] { return done; }))
            return;
        released = true;
        // A reader may open the file more than once; each open waits for a writer of its own.
        while (!finished.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; })) {
            const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
    });
    read();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    watch.join();
    return !released;
}

}  // namespace

TEST(InputFiles, EveryReaderOfAPictureRefusesAFifoAtOnce)
{
    ScratchDir dir;
    useTestWindow();
    linkPicturesButTheFrame();
    CapturedOutput output;
    ASSERT_EQ(mkfifo("pipe.png", 0600), 0);
    ASSERT_EQ(mkfifo("images/hud/frame.png", 0600), 0);
    ASSERT_EQ(mkfifo("badass", 0600), 0);
    const struct {
        const char* name;
        const char* fifo;
        std::function<std::string()> read;  // what the reader throws, logs or answers
        std::string said;
    } readers[] = {
        {"a picture of the cache", "pipe.png", [] { return thrownMessage([] { loadImage("pipe.png"); }); },
         "FATAL ERROR: \"Loading image\": pipe.png is a FIFO, not a file"},
        {"a large picture",
         "pipe.png",
         [] {
             BigImage image;
             std::string problem;
             return image.LoadFromFile("pipe.png", problem) ? std::string("loaded") : problem;
         },
         "is a FIFO, not a file"},
        {"a screen's picture", "pipe.png",
         [] {
             BigImage image;
             return thrownMessage([&] { loadScreenPicture(image, "pipe.png"); });
         },
         "FATAL ERROR: \"loading big image\": pipe.png is a FIFO, not a file"},
        {"the HUD's frame", "images/hud/frame.png", [] { return thrownMessage([] { HUD hud; }); },
         "FATAL ERROR: \"Error loading HUD frame\": ./images/hud/frame.png is a FIFO, not a file"},
        {"a logo, which may be missing",
         "pipe.png",
         [] {
             CapturedErrors errors;
             sf::Texture logo;
             loadLogoPicture(logo, "pipe.png");
             return errors.text() + (logo.getSize().x > 0 ? "loaded" : "empty");
         },
         "loadLogoPicture(): pipe.png is a FIFO, not a file\nempty"},
        {"a music track, the level's or the settings screen's", "pipe.png",
         [] {
             sf::Music music;
             std::string problem;
             return openMusicTrack(music, "pipe.png", problem) ? std::string("opened") : problem;
         },
         "is a FIFO, not a file"},
        {"the mark of the hardest difficulty", "badass",
         [] { return std::string(badassUnlocked() ? "unlocked" : "locked"); }, "locked"},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        std::string said;
        EXPECT_TRUE(readsWithoutWaiting(reader.fifo, [&] { said = reader.read(); })) << "it waited on the FIFO";
        EXPECT_EQ(said, reader.said);
    }
}

TEST(InputFiles, EveryFatalErrorNamesItsFileAndWhy)
{
    ScratchDir dir;
    useTestWindow();
    linkPicturesButTheFrame();
    CapturedOutput output;
    CapturedErrors errors;
    writeFile("garbage.png", "no picture at all");
    const struct {
        const char* name;
        std::function<void()> load;
        std::string message;
    } fatal[] = {
        {"a picture", [] { loadImage("missing.png"); }, "FATAL ERROR: \"Loading image\": missing.png does not exist"},
        {"a sound", [] { loadSoundBuffer("missing.ogg"); },
         "FATAL ERROR: \"Loading sound buffer\": missing.ogg does not exist"},
        {"a level", [] { Map missing("missing.lvl"); }, "FATAL ERROR: \"Error reading map\": missing.lvl does not exist"},
        {"a screen's picture",
         [] {
             BigImage image;
             loadScreenPicture(image, "missing.png");
         },
         "FATAL ERROR: \"loading big image\": missing.png does not exist"},
        {"a screen's picture that is none",
         [] {
             BigImage image;
             loadScreenPicture(image, "garbage.png");
         },
         "FATAL ERROR: \"loading big image\": garbage.png is no picture it can read"},
        {"the HUD's frame", [] { HUD hud; },
         "FATAL ERROR: \"Error loading HUD frame\": ./images/hud/frame.png does not exist"},
    };
    for (const auto& row : fatal) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(thrownMessage(row.load), row.message);
    }
}
