// The asset tool itself: the same sources give the same bytes, and a second run remakes
// only what is missing or out of date.

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace {

struct ToolRun {
    int status;
    std::string output;
};

// Makes the hero's run frames and one effect into `out`, keeping its record in `stamps`.
ToolRun makeSome(const std::string& out, const std::string& stamps, const std::string& only)
{
    const std::string command = std::string(VARROK_ASSETGEN) + " --out " + out + " --sources " + VARROK_ASSETGEN_SOURCES +
                                " --manifest " + VARROK_ASSETGEN_SOURCES + "/manifest.txt --stamps " + stamps + " --only " +
                                only + " 2>&1";
    ToolRun run{0, ""};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    run.status = pipe ? pclose(pipe) : -1;
    return run;
}

int filesMade(const ToolRun& run)
{
    std::smatch match;
    const bool found = std::regex_search(run.output, match, std::regex(R"(assetgen: (\d+) of \d+ files made)"));
    return found ? std::stoi(match[1]) : -1;
}

}  // namespace

TEST(AssetTool, TheSameSourcesGiveTheSameBytes)
{
    ScratchDir scratch;
    for (const char* only : {"thevarrok/run", "fire_plasma"}) {
        SCOPED_TRACE(only);
        ASSERT_EQ(makeSome("a", "a.stamps", only).status, 0);
        ASSERT_EQ(makeSome("b", "b.stamps", only).status, 0);
    }
    for (const char* path : {"images/actors/thevarrok/run0.png", "images/actors/thevarrok/run5.png", "sounds/bullets/fire_plasma.ogg"}) {
        const std::string a = readFile(std::filesystem::path("a") / path);
        EXPECT_FALSE(a.empty()) << path;
        EXPECT_EQ(a, readFile(std::filesystem::path("b") / path)) << path;
    }
}

TEST(AssetTool, RemakesOnlyWhatIsMissing)
{
    ScratchDir scratch;
    const ToolRun first = makeSome("data", "stamps", "thevarrok/run");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(filesMade(first), 6);
    EXPECT_EQ(filesMade(makeSome("data", "stamps", "thevarrok/run")), 0);
    std::filesystem::remove("data/images/actors/thevarrok/run3.png");
    EXPECT_EQ(filesMade(makeSome("data", "stamps", "thevarrok/run")), 1);
    EXPECT_TRUE(std::filesystem::exists("data/images/actors/thevarrok/run3.png"));
}
