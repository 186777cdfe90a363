// Replays: a recorded run plays back to the same hashes, a changed input shows at the next
// hash, and a damaged file is refused or read as far as it is whole.
#include "app/Replay.h"

#include "Bot.h"
#include "actors/Player.h"
#include "app/GameFlow.h"
#include "app/LevelRun.h"
#include "app/ReplayRunner.h"
#include "audio/AudioSettings.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Long enough that the bot is still on his way after 400 frames.
const std::vector<std::string> field = {std::string(80, ' '), std::string(80, ' '), std::string(80, ' '),
                                        std::string(78, ' ') + "WW", std::string(80, 'F')};

class ReplayTest : public WorldTest {
protected:
    ReplayTest()
    {
        soundEnabled = false;
        writeFile("level2.lvl",
                  levelText(field, {startAt(200, 255.97f), {700, 255.97f, 0, 1}, {900, 255.97f, 0, 2},
                                    {1200, 255.97f, 0, 0}, {500, 255.97f, 2, 18}}));
    }
    ~ReplayTest() override { soundEnabled = true; }

    // The bot plays level 2 for `frames` frames (ending the run with Escape), recorded to bytes;
    // `script` may change a frame's input before it is played.
    std::string record(int frames, std::uint32_t seed = 42,
                       const std::function<void(int frame, FrameInput&)>& script = {}, bool editorAvailable = false)
    {
        const std::string path = (dir.path() / "run.rpl").string();
        {
            ReplayRecorder recorder;
            std::string problem;
            EXPECT_TRUE(recorder.open(path, problem)) << problem;
            FlowState flow;
            flow.level = 2;
            flow.showMenus = false;
            flow.editorAvailable = editorAvailable;
            LevelRun level(flow, seed);
            level.beginRecording(&recorder);
            Bot bot;
            LevelRun::Outcome outcome = LevelRun::Outcome::Running;
            while (outcome == LevelRun::Outcome::Running && static_cast<int>(level.frames()) < frames) {
                FrameInput input = bot.decide(level.world());
                if (level.frames() == 100)
                    input.keys.push_back({sf::Keyboard::X, false, false, true});  // explosions at the mouse
                if (script)
                    script(static_cast<int>(level.frames()), input);
                outcome = level.recordedStep(input, &recorder);
            }
            if (outcome == LevelRun::Outcome::Running) {
                FrameInput quit;
                quit.keys.push_back({sf::Keyboard::Escape});
                outcome = level.recordedStep(quit, &recorder);
            }
            level.endRecording(&recorder, outcome);
        }
        return readFile(path);
    }

    static ReplayFile parsed(const std::string& bytes)
    {
        std::string problem;
        std::optional<ReplayFile> file = parseReplay(bytes, problem);
        EXPECT_TRUE(file) << problem;
        return file ? *file : ReplayFile{};
    }
};

}  // namespace

TEST_F(ReplayTest, ARecordedRunVerifiesAndTakesLittleRoom)
{
    const std::string bytes = record(400);
    const ReplayFile file = parsed(bytes);
    ASSERT_EQ(file.runs.size(), 1u);
    const ReplayRun& run = file.runs[0];
    EXPECT_EQ(run.start.level, 2);
    EXPECT_EQ(run.start.seed, 42u);
    EXPECT_EQ(run.frames.size(), 401u);
    EXPECT_EQ(run.hashes.size(), 6u);  // every 60 frames
    ASSERT_TRUE(run.end);
    EXPECT_EQ(*run.end, RunEnd::Quit);
    // A minute of play in well under 100 KB.
    EXPECT_LT(bytes.size(), 401u * 12);

    const ReplayCheck check = verifyRun(run);
    EXPECT_EQ(check.result, ReplayCheck::Result::AllMatch) << check.message;
    EXPECT_EQ(check.frames, 401u);
}

TEST_F(ReplayTest, AnEditedLevelReplaysWithItsEdits)
{
    // The floor ahead is cleared in the editor, and the hero falls through where it was.
    const std::string bytes = record(300, 42, [](int frame, FrameInput& input) {
        if (frame == 30 || frame == 60)
            input.keys.push_back({sf::Keyboard::F12});
        if (frame > 30 && frame < 60) {
            input.held = 0;
            input.editor.clear = true;
            input.mouse = {400.0f + (frame - 30) * 16.0f, 4 * 64 + 32};
        }
        if (frame == 45)
            input.keys.push_back({sf::Keyboard::S});
    }, true);
    const ReplayFile file = parsed(bytes);
    EXPECT_TRUE(file.runs[0].start.editorAvailable);
    std::filesystem::remove("level2.lvl.new.txt");
    const ReplayCheck check = verifyRun(file.runs[0]);
    EXPECT_EQ(check.result, ReplayCheck::Result::AllMatch) << check.message;
    EXPECT_TRUE(file.runs[0].frames[40].editor.clear);
    EXPECT_FALSE(file.runs[0].frames[70].editor.clear);
    // Played back, the editor's save writes nothing.
    EXPECT_FALSE(std::filesystem::exists("level2.lvl.new.txt"));

    // The same input from a game without the editor: F12 did nothing, and so it plays back.
    const ReplayFile plain = parsed(record(300, 42, [](int frame, FrameInput& input) {
        if (frame == 30)
            input.keys.push_back({sf::Keyboard::F12});
    }));
    EXPECT_FALSE(plain.runs[0].start.editorAvailable);
    EXPECT_EQ(verifyRun(plain.runs[0]).result, ReplayCheck::Result::AllMatch);
}

TEST_F(ReplayTest, AChangedInputShowsAtTheFirstHashAfterIt)
{
    ReplayFile file = parsed(record(400));
    ReplayRun& run = file.runs[0];
    for (const int changed : {130, 250}) {
        SCOPED_TRACE(changed);
        ReplayRun altered = run;
        altered.frames[changed - 1].held ^= InputJump;
        const ReplayCheck check = verifyRun(altered);
        EXPECT_EQ(check.result, ReplayCheck::Result::Differs);
        const int firstHash = (changed + 59) / 60 * 60;
        EXPECT_EQ(check.message.rfind("frame " + std::to_string(firstHash) + ": expected hash ", 0), 0u)
            << check.message;
    }
    // A different seed is a different game from the first hash on.
    run.start.seed += 1;
    const ReplayCheck reseeded = verifyRun(run);
    EXPECT_EQ(reseeded.message.rfind("frame 60: ", 0), 0u) << reseeded.message;
}

TEST_F(ReplayTest, AFileCutAnywhereIsRefusedOrReadAsFarAsItIsWhole)
{
    const std::string bytes = record(150);
    const ReplayFile whole = parsed(bytes);
    std::size_t lastFrames = 0;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        std::string problem;
        const std::optional<ReplayFile> file = parseReplay(bytes.substr(0, cut), problem);
        if (!file) {
            EXPECT_FALSE(problem.empty());
            continue;
        }
        ASSERT_EQ(file->runs.size(), 1u) << cut;
        const ReplayRun& run = file->runs[0];
        EXPECT_FALSE(run.end) << cut;
        ASSERT_LE(run.frames.size(), whole.runs[0].frames.size());
        EXPECT_GE(run.frames.size(), lastFrames) << "a longer piece holds fewer frames";
        lastFrames = run.frames.size();
        for (std::size_t i = 0; i < run.frames.size(); ++i)
            ASSERT_EQ(run.frames[i].held, whole.runs[0].frames[i].held) << cut;
    }
    // A cut after whole frames still verifies as far as it goes.
    for (const double share : {0.3, 0.77}) {
        std::string problem;
        const std::optional<ReplayFile> partial = parseReplay(bytes.substr(0, bytes.size() * share), problem);
        ASSERT_TRUE(partial) << problem;
        const ReplayCheck check = verifyRun(partial->runs[0]);
        EXPECT_EQ(check.result, ReplayCheck::Result::AllMatch) << check.message;
    }
}

TEST_F(ReplayTest, DamagedFilesAreRefusedWithWhatIsWrong)
{
    const std::string bytes = record(70);
    const std::size_t firstRecord = 13;
    struct Row {
        const char* name;
        std::string bytes;
        const char* problem;
    } const rows[] = {
        {"empty", "", "not a replay file"},
        {"another file", "PNG\r\n", "not a replay file"},
        {"a later version", std::string("VARROKREPLAY\x02", 13), "replay version 2"},
        {"only the header", bytes.substr(0, firstRecord), "no run in it"},
        {"an unknown record", bytes.substr(0, firstRecord) + "Z", "an unknown record at byte 13"},
        {"a frame before any run", bytes.substr(0, firstRecord) + std::string("F\x00", 2), "a frame outside any run"},
        {"a run with difficulty 7",
         bytes.substr(0, firstRecord) + std::string("R\x01\x00\x00\x00\x07\x00\x01\x00\x00\x00", 11),
         "a run with difficulty 7"},
        {"a hash out of place", bytes.substr(0, firstRecord + 11) + std::string("H\x05\x00\x00\x00", 5) + std::string(8, '\0'),
         "a hash for frame 5 out of place"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string problem;
        EXPECT_FALSE(parseReplay(row.bytes, problem));
        EXPECT_EQ(problem.rfind(row.problem, 0), 0u) << problem;
    }
    std::string problem;
    EXPECT_FALSE(readReplay("missing.rpl", problem));
    EXPECT_EQ(problem, "does not exist");
    EXPECT_FALSE(readReplay(".", problem));
    EXPECT_EQ(problem, "is not a file");
}

// Inputs the fuzzer found; each once read past a table under the sanitizers.
TEST_F(ReplayTest, InputsFoundByFuzzingAreReadSafely)
{
    // A frame with editor keys cut inside its mouse pixel, its type byte far past the table.
    const std::string cutEditorFrame("\x56\x41\x52\x52\x4f\x4b\x52\x45\x50\x4c\x41\x59\x01\x52\x02\x00\x00\x00\x00\x00\xd9\xa0\x05\x44\x46\x1d\x00\x00\x00\x43\x00", 31);
    std::string problem;
    const std::optional<ReplayFile> file = parseReplay(cutEditorFrame, problem);
    if (file) {
        ASSERT_EQ(file->runs.size(), 1u);
        EXPECT_TRUE(file->runs[0].frames.empty());
    } else {
        EXPECT_FALSE(problem.empty());
    }
}

TEST_F(ReplayTest, AReplayOfAMissingLevelSaysWhichFile)
{
    ReplayRun run;
    run.start.level = 6;
    const ReplayCheck check = verifyRun(run);
    EXPECT_EQ(check.result, ReplayCheck::Result::Unusable);
    EXPECT_EQ(check.message, "its level file \"level6.lvl\" is missing");
}
