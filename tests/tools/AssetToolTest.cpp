// The asset tool itself: the same sources give the same bytes, and a second run remakes
// only what is missing or out of date.

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

struct ToolRun {
    int status;
    std::string output;
};

// Makes the files whose path contains `only` into `out`, keeping its record in `stamps`.
ToolRun makeSome(const std::string& out, const std::string& stamps, const std::string& only,
                 const std::string& sources = VARROK_ASSETGEN_SOURCES, const std::string& flags = "")
{
    const std::string command = std::string(VARROK_ASSETGEN) + " --out " + out + " --sources " + sources +
                                " --manifest " + VARROK_ASSETGEN_SOURCES + "/manifest.txt --stamps " + stamps +
                                " --catalogs " + VARROK_DATA_DIR + "/locale --languages " + VARROK_LANGUAGES +
                                " --only " + only + " " + flags + " 2>&1";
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

// The paths a run with --list reports as made.
std::set<std::string> pathsMade(const ToolRun& run)
{
    std::set<std::string> made;
    std::istringstream lines(run.output);
    std::string line;
    const std::string prefix = "assetgen: made ";
    while (std::getline(lines, line))
        if (line.starts_with(prefix))
            made.insert(line.substr(prefix.size()));
    return made;
}

// The manifest's pictures of these actor folders.
std::set<std::string> actorPictures(const std::set<std::string>& folders)
{
    std::set<std::string> paths;
    std::ifstream manifest(std::string(VARROK_ASSETGEN_SOURCES) + "/manifest.txt");
    std::string path;
    while (std::getline(manifest, path))
        for (const std::string& folder : folders)
            if (path.starts_with("./images/actors/" + folder + "/"))
                paths.insert(path);
    return paths;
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

// A change to one kind's drawing remakes that kind's pictures alone; a change to the parts
// every kind is drawn with remakes them all, and never the hero, who has his own.
TEST(AssetTool, AnActorKindIsRemadeOnlyWhenItsOwnDrawingChanges)
{
    ScratchDir scratch;
    std::filesystem::copy(VARROK_ASSETGEN_SOURCES, "src", std::filesystem::copy_options::recursive);
    const ToolRun first = makeSome("data", "stamps", "/actors/", "src");
    ASSERT_EQ(first.status, 0) << first.output;

    const std::set<std::string> everyKind = {"amazongirl", "badbrother", "bitter", "credits", "darkguild", "longmoan", "skarvel"};
    const struct {
        const char* source;
        std::set<std::string> remade;
    } rows[] = {
        {"actors/Skarvel.cpp", {"skarvel"}},
        {"actors/Bitter.cpp", {"bitter"}},
        {"actors/CreditsEnemy.cpp", {"credits"}},
        {"actors/ActorParts.cpp", everyKind},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.source);
        std::ofstream(std::filesystem::path("src") / row.source, std::ios::app) << "// touched\n";
        const ToolRun run = makeSome("data", "stamps", "/actors/", "src", "--list");
        ASSERT_EQ(run.status, 0) << run.output;
        const std::set<std::string> expected = actorPictures(row.remade);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(pathsMade(run), expected);
    }
}

// Every word on the screen pictures stays inside its panel, band or key: the tool measures
// each as it draws it and refuses a picture with one off its box. The end-of-level pictures'
// labels and keys must be among those it measured.
TEST(AssetTool, NoLabelOfAScreenRunsOffItsBox)
{
    ScratchDir scratch;
    const ToolRun run = makeSome("data", "stamps", "/screens/", VARROK_ASSETGEN_SOURCES, "--labels");
    ASSERT_EQ(run.status, 0) << run.output;

    struct Label {
        std::string picture, text;
        double ink[4], within[4];  // left, top, right, bottom
    };
    std::vector<Label> labels;
    std::istringstream lines(run.output);
    std::string line;
    const std::regex format(R"re(assetgen: label (\S+) "(.*)" ink (\S+) (\S+) (\S+) (\S+) within (\S+) (\S+) (\S+) (\S+))re");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, format))
            continue;
        Label label{m[1], m[2], {}, {}};
        for (int i = 0; i < 4; ++i) {
            label.ink[i] = std::stod(m[3 + i]);
            label.within[i] = std::stod(m[7 + i]);
        }
        labels.push_back(label);
    }
    for (const Label& label : labels) {
        SCOPED_TRACE(label.picture + " \"" + label.text + "\"");
        EXPECT_GE(label.ink[0], label.within[0]);
        EXPECT_GE(label.ink[1], label.within[1]);
        EXPECT_LE(label.ink[2], label.within[2]);
        EXPECT_LE(label.ink[3], label.within[3]);
    }
    for (const char* picture : {"level_end_stats.png", "level_end_stats_cheats.png", "level_failure.png"})
        for (const char* text : {"Level", "Time", "Kills", "Accuracy", "Damage dealt / taken", "Score", "SPACE", "ESCAPE", "Menu",
                                 "F1", "Save game"}) {
            SCOPED_TRACE(std::string(picture) + " \"" + text + "\"");
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const Label& label) {
                return label.picture == std::string("./images/screens/") + picture && label.text == text;
            }));
        }
}
