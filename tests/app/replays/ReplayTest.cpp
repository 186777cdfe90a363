// Replays: a recorded run plays back to the same hashes, a changed input shows at the next
// hash, and a damaged file is refused or read as far as it is whole.
#include "app/replays/Replay.h"

#include "Bot.h"
#include "actors/Player.h"
#include "app/FlowState.h"
#include "app/LevelRun.h"
#include "app/Notice.h"
#include "app/replays/ReplayRunner.h"
#include "audio/AudioSettings.h"
#include "support/CapturedStream.h"
#include "support/FileSizeLimit.h"
#include "support/GameData.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>
#include <tuple>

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

// A key SFML has no name for (Num Lock, Caps Lock, Print, the volume keys) does nothing in a
// level: it is left out of the recording, which stays readable whatever the player pressed.
TEST_F(ReplayTest, EveryKeyOfAKeyboardIsRecordedReadably)
{
    using K = sf::Keyboard;
    // Every named key at frame 121 with its modifiers, unnamed ones before and among them;
    // Escape among them ends the run.
    auto mods = [](int code) {
        return KeyPress{static_cast<K::Key>(code), code % 2 == 0, code % 3 == 0, code % 5 == 0};
    };
    const ReplayFile file = parsed(record(400, 42, [&](int frame, FrameInput& input) {
        if (frame == 60)
            input.keys = {{K::Unknown}, {K::Unknown, true, true, true}};
        if (frame != 120)
            return;
        for (int code = K::Unknown; code < K::KeyCount; ++code)
            input.keys.push_back(mods(code));
        input.keys.push_back({K::Unknown});
    }));
    ASSERT_EQ(file.runs.size(), 1u);
    const ReplayRun& run = file.runs[0];
    ASSERT_EQ(run.frames.size(), 121u);
    EXPECT_TRUE(run.frames[60].keys.empty());
    const std::vector<KeyPress>& keys = run.frames[120].keys;
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(K::KeyCount));
    for (int code = 0; code < K::KeyCount; ++code) {
        const KeyPress expected = mods(code);
        EXPECT_EQ(keys[code].code, expected.code);
        EXPECT_EQ(std::tuple(keys[code].alt, keys[code].control, keys[code].shift),
                  std::tuple(expected.alt, expected.control, expected.shift));
    }
    const ReplayCheck check = verifyRun(run);
    EXPECT_EQ(check.result, ReplayCheck::Result::AllMatch) << check.message;
}

// A file cut right after a hash holds no end: every frame matched, yet it is no whole run.
TEST_F(ReplayTest, ARunCutRightAfterAHashIsIncomplete)
{
    const std::string whole = record(400);
    const std::size_t hash360 = whole.rfind(std::string("H\x68\x01\x00\x00", 5));
    ASSERT_NE(hash360, std::string::npos);
    const std::string cut = whole.substr(0, hash360 + 17);  // tag, frame, hash and checksum
    const ReplayRun run = parsed(cut).runs.at(0);
    ASSERT_EQ(run.frames.size(), 360u);
    ASSERT_EQ(run.hashes.back().frame, 360u);
    const ReplayCheck alone = verifyRun(run);
    EXPECT_EQ(alone.result, ReplayCheck::Result::Incomplete);
    EXPECT_EQ(alone.message, "the run has no end after frame 360");

    writeFile("whole.rpl", whole);
    writeFile("cut.rpl", cut);
    EXPECT_EQ(verifyReplays({"whole.rpl"}).result, ReplayCheck::Result::AllMatch);
    const ReplayCheck files = verifyReplays({"whole.rpl", "cut.rpl"});
    EXPECT_EQ(files.result, ReplayCheck::Result::Incomplete);
    EXPECT_EQ(files.message, "2 runs, 761 frames, all hashes match, but the recording is incomplete: cut.rpl run 1 "
                             "(level 2) has no end after frame 360");
    // Frames no hash covers weigh more: they were not checked at all.
    writeFile("later.rpl", whole.substr(0, whole.size() - 18));  // all but the end record
    EXPECT_EQ(verifyReplays({"later.rpl"}).result, ReplayCheck::Result::Unchecked);
}

// An ending that differs where the hashes agree is said as such, not as two equal hashes.
TEST_F(ReplayTest, ADifferentEndingIsSaidInWords)
{
    const ReplayRun played = parsed(record(400)).runs.at(0);  // quit with Escape at frame 401
    std::ostringstream hash, other;
    hash << std::hex << std::setw(16) << std::setfill('0') << played.endHash;
    other << std::hex << std::setw(16) << std::setfill('0') << (played.endHash ^ 1);
    const struct {
        RunEnd end;
        std::uint64_t hashChange;
        std::string message;
    } rows[] = {
        {RunEnd::Completed, 0,
         "frame 401: the run's ending differs (recorded completed, played back quit); the state hashes match"},
        {RunEnd::Quit, 1, "frame 401: expected hash " + other.str() + ", actual " + hash.str()},
        {RunEnd::Failed, 1,
         "frame 401: expected hash " + other.str() + ", actual " + hash.str() +
             "; the run's ending differs too (recorded failed, played back quit)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        ReplayRun run = played;
        run.end = row.end;
        run.endHash ^= row.hashChange;
        const ReplayCheck check = verifyRun(run);
        EXPECT_EQ(check.result, ReplayCheck::Result::Differs);
        EXPECT_EQ(check.message, row.message);
    }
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
    // A cut after whole frames still verifies as far as its hashes go; the rest is unchecked.
    for (const double share : {0.3, 0.77}) {
        std::string problem;
        const std::optional<ReplayFile> partial = parseReplay(bytes.substr(0, bytes.size() * share), problem);
        ASSERT_TRUE(partial) << problem;
        const ReplayCheck check = verifyRun(partial->runs[0]);
        EXPECT_EQ(check.result, ReplayCheck::Result::Unchecked) << check.message;
        EXPECT_EQ(check.message.rfind("no hash covers frames ", 0), 0u) << check.message;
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
        {"a later version", std::string("VARROKREPLAY\x03", 13), "replay version 3"},
        {"only the header", bytes.substr(0, firstRecord), "no run in it"},
        {"an unknown record", bytes.substr(0, firstRecord) + "Z", "an unknown record at byte 13"},
        {"a frame before any run", bytes.substr(0, firstRecord) + std::string("F\x00", 2), "a frame outside any run"},
        {"a run with difficulty 7",
         bytes.substr(0, firstRecord) + std::string("R\x01\x00\x00\x00\x07\x00\x01\x00\x00\x00", 11),
         "a run with difficulty 7"},
        // Version 1, whose hashes carry no checksum.
        {"a hash out of place",
         std::string("VARROKREPLAY\x01", 13) + bytes.substr(firstRecord, 11) + std::string("H\x05\x00\x00\x00", 5) +
             std::string(8, '\0'),
         "a hash for frame 5 out of place"},
        {"a hash whose checksum does not match",
         bytes.substr(0, firstRecord + 11) + std::string("H\x00\x00\x00\x00", 5) + std::string(12, '\0'),
         "damaged: bytes 0 to 36 do not match their checksum at byte 24"},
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
    EXPECT_EQ(problem, "is a directory, not a file");
}

// A check that compared nothing is no match: the summary says what no hash covered.
TEST_F(ReplayTest, FramesNoHashCoversAreReportedAsUnchecked)
{
    ReplayFile file = parsed(record(400));
    ReplayRun stripped = file.runs[0];
    stripped.hashes.clear();
    stripped.end.reset();
    const ReplayCheck check = verifyRun(stripped);
    EXPECT_EQ(check.result, ReplayCheck::Result::Unchecked);
    EXPECT_NE(check.message.find("no hash covers frames 1 to 401"), std::string::npos) << check.message;

    // Hashes up to frame 360 and no end: the last 41 frames went unchecked.
    ReplayRun cut = file.runs[0];
    cut.end.reset();
    const ReplayCheck partly = verifyRun(cut);
    EXPECT_EQ(partly.result, ReplayCheck::Result::Unchecked);
    EXPECT_NE(partly.message.find("no hash covers frames 361 to 401"), std::string::npos) << partly.message;

    // As a file: the summary names the file and the run.
    writeFile("bare.rpl", record(400).substr(0, 13 + 11));  // the header and the run's start alone
    const ReplayCheck empty = verifyReplays({"bare.rpl"});
    EXPECT_EQ(empty.result, ReplayCheck::Result::Unchecked);
    EXPECT_NE(empty.message.find("bare.rpl run 1 (level 2) has no frames"), std::string::npos) << empty.message;
}

// Every byte of a recording is covered by a checksum, so a flipped bit anywhere is damage, even
// in a mouse point that still lies inside the level. A flip that makes the rest of the file
// read as a record cut off leaves the run without its end: never a whole run to match.
TEST_F(ReplayTest, AFlippedBitAnywhereIsReportedAsDamage)
{
    const std::string bytes = record(130);
    int damaged = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = bytes;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            std::string problem;
            const std::optional<ReplayFile> file = parseReplay(flipped, problem);
            if (!file) {
                ++damaged;
                continue;
            }
            ASSERT_EQ(file->runs.size(), 1u) << "byte " << at << ", bit " << bit;
            ASSERT_FALSE(file->runs[0].end) << "accepted whole: byte " << at << ", bit " << bit;
        }
    EXPECT_GT(damaged, static_cast<int>(bytes.size()) * 7);

    // The lowest bit of the first mouse point's x: a point an inch away, still in the level.
    std::size_t mouse = 13 + 11;  // the first frame's record
    while (!(bytes[mouse] == 'F' && (bytes[mouse + 1] & 2)))
        ++mouse;
    std::string moved = bytes;
    moved[mouse + 2 + ((bytes[mouse + 1] & 1) ? 1 : 0)] ^= 1;
    std::string problem;
    EXPECT_FALSE(parseReplay(moved, problem));
    EXPECT_EQ(problem.rfind("damaged: bytes 0 to ", 0), 0u) << problem;
}

// Memory for a replay does not grow with the file, and no run is longer than a day of play.
TEST_F(ReplayTest, ARunLongerThanADayIsRefusedBeforeItIsPlayed)
{
    const std::uint32_t day = 24 * 60 * 60 * 60;
    std::string bytes = record(10).substr(0, 13 + 11);  // the header and the run's start
    bytes.reserve(bytes.size() + 2 * (day + 1));
    for (std::uint32_t frame = 0; frame <= day; ++frame)
        bytes += std::string("F\0", 2);
    writeFile("long.rpl", bytes);
    const ReplayCheck check = verifyReplays({"long.rpl"});
    EXPECT_EQ(check.result, ReplayCheck::Result::Unusable);
    EXPECT_EQ(check.message, "long.rpl: run 1 is longer than a day of play (5184000 frames) at byte 10368024");
    EXPECT_EQ(check.frames, 0u);
}

// A full disk loses the recording, not the game: said once in the log and on the screen.
TEST_F(ReplayTest, ARecordingThatCannotBeWrittenIsReportedOnce)
{
    ReplayRecorder recorder;
    std::string problem;
    ASSERT_TRUE(recorder.open("run.rpl", problem)) << problem;
    CapturedErrors log;
    const FileSizeLimit full(100);
    recorder.beginRun(ReplayRunStart{});
    FrameInput input;
    for (int frame = 1; frame <= 200; ++frame) {
        input.held = frame % 3;
        recorder.frame(input);
        if (frame % 60 == 0)
            recorder.hash(frame, 7);
    }
    recorder.endRun(RunEnd::Quit, 200, 7);
    EXPECT_TRUE(recorder.failed());
    EXPECT_EQ(log.text(),
              "ReplayRecorder: cannot write the recording to run.rpl: File too large; playing on without it\n");
    EXPECT_EQ(currentNotice(), "NOT RECORDING: File too large");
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
