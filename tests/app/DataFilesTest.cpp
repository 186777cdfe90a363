// An installed game reads its data from the data directory while it runs somewhere else, and
// still names the files as it always does.

#include "app/DataFiles.h"

#include "app/Resources.h"
#include "map/Map.h"
#include "support/CapturedStream.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

// The data directory for one test; the working directory again after it.
struct DataDirectory {
    explicit DataDirectory(const std::filesystem::path& directory) { setDataDirectory(directory); }
    // The directory set above outlives this object, so the empty path is put back even when an
    // ASSERT leaves a test early. Otherwise the next test would still read below the old
    // directory.
    ~DataDirectory() { setDataDirectory({}); }
};

}  // namespace

TEST(DataFiles, RelativeNamesAreReadBelowTheDataDirectory)
{
    // An empty directory leaves a name exactly as given, "./" included. With one set the "./"
    // goes, so ./images/nothing.png becomes /opt/varrok/share/varrok/images/nothing.png, while an
    // absolute name such as /tmp/mine.lvl passes unchanged.
    const struct {
        const char* directory;
        const char* name;
        const char* file;
    } rows[] = {
        {"", "./images/nothing.png", "./images/nothing.png"},
        {"", "level1.lvl", "level1.lvl"},
        {"/opt/varrok/share/varrok", "./images/nothing.png", "/opt/varrok/share/varrok/images/nothing.png"},
        {"/opt/varrok/share/varrok", "level1.lvl", "/opt/varrok/share/varrok/level1.lvl"},
        {"/opt/varrok/share/varrok", "/tmp/mine.lvl", "/tmp/mine.lvl"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.directory) + " " + row.name);
        DataDirectory data(row.directory);
        EXPECT_EQ(dataFile(row.name), row.file);
    }
}

TEST(DataFiles, PicturesAndLevelsComeFromTheDataDirectoryUnderTheGamesNames)
{
    ScratchDir scratch;
    sf::Image dot;
    dot.create(3, 2, sf::Color::Red);
    std::filesystem::create_directories("data/images");
    ASSERT_TRUE(dot.saveToFile("data/images/dot.png"));
    // If the picture were here too, the load below could succeed without the data directory.
    ASSERT_FALSE(std::filesystem::exists("./images/dot.png"));
    {
        DataDirectory data(scratch.path() / "data");
        CapturedOutput output;
        EXPECT_EQ(loadImagePixels("./images/dot.png").getSize(), sf::Vector2u(3, 2));
        // The log keeps the name the caller used, not the path that was opened.
        EXPECT_EQ(output.text(), "loadImage(): Loading ./images/dot.png\n");
    }
    {
        DataDirectory data(VARROK_DATA_DIR);
        CapturedOutput output;
        const Map map("level1.lvl");
        // The scratch directory holds no level1.lvl, so a width above zero means the level was
        // read from VARROK_DATA_DIR.
        EXPECT_GT(map.width(), 0);
        EXPECT_TRUE(output.text().starts_with("Reading Map at level1.lvl\n")) << output.text();
    }
}
