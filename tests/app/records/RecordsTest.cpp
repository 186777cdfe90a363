/*
 * Checks how a finished run becomes a best time: how its time is shown, how its file is named, and
 * when its recording is believed. playRun() plays level 2 and returns the recording as bytes,
 * which go to checkRecord(), to a RecordBook or to noteLevelTime(). The bytes count only together
 * with a key for the same level and difficulty. The level file and the records folder lie in the
 * working directory, and a check depends on the level file being there.
 */
#include "actors/Player.h"
#include "app/FlowState.h"
#include "app/GameFlow.h"
#include "app/LevelRun.h"
#include "app/records/RecordBook.h"
#include "app/records/RecordCheck.h"
#include "app/records/RecordName.h"
#include "app/records/RunTime.h"
#include "app/Sha256.h"
#include "app/Settings.h"
#include "app/Window.h"
#include "support/GameData.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Sixty frames are a second and the hundredths are cut off: 59 frames are 98.33 hundredths, shown
// as 98. 60 * 754 + 30 frames are 754.5 seconds, so 12:34.50. Minutes run on past 99 instead of
// turning into hours.
TEST(RunTime, FramesShownAsMinutesSecondsAndHundredthsNeverRoundedUp)
{
    const std::pair<std::uint64_t, const char*> rows[] = {
        {0, "0:00.00"},       {1, "0:00.01"},      {59, "0:00.98"},          {60, "0:01.00"},
        {61, "0:01.01"},      {3599, "0:59.98"},   {3600, "1:00.00"},        {60 * 754 + 30, "12:34.50"},
        {60 * 6000, "100:00.00"},
    };
    for (const auto& [frames, text] : rows)
        EXPECT_EQ(formatRunTime(frames), text) << frames << " frames";
}

TEST(Sha256, KnownDigests)
{
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks of padding: 56 bytes leave no room for the length in the first.
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 1000000 bytes are exactly 15625 blocks of 64, so the padding needs a block of its own after
    // many full ones.
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(RecordName, NamesReadBackAndOthersAreNoRecords)
{
    const RecordKey level3{3, "", 1};
    EXPECT_EQ(recordFileName(level3), "level3-d1.rpl");
    EXPECT_EQ(parseRecordFileName("level3-d1.rpl"), level3);
    // A level outside the campaign is named by 16 hex digits of its content instead of by a
    // number.
    const RecordKey own{ownLevelNumber, "0123456789abcdef", 2};
    EXPECT_EQ(recordFileName(own), "0123456789abcdef-d2.rpl");
    EXPECT_EQ(parseRecordFileName("0123456789abcdef-d2.rpl"), own);
    // The id is the first 16 digits of the SHA-256 digest checked above for the same text.
    EXPECT_EQ(ownLevelId("abc"), "ba7816bf8f01cfea");
    // A name counts only if it is spelled exactly as recordFileName() would write it. So level03
    // is refused beside level3, as are capital hex digits, an id of 15 digits, level 0 and
    // difficulty 3.
    for (const char* name : {"level3-d3.rpl", "level3-d1.txt", "level03-d1.rpl", "level-d1.rpl", "level0-d0.rpl",
                             "0123456789ABCDEF-d0.rpl", "0123456789abcde-d0.rpl", "level1-d.rpl", "save", "level1.rpl"})
        EXPECT_FALSE(parseRecordFileName(name)) << name;
}

namespace {

// The exit blocks are columns 17 to 19 of the row above the floor, so a hero walking right from x
// 200 meets them at about x 1088.
const std::vector<std::string> road = {"                    ", "                    ", "                 WWW",
                                       "FFFFFFFFFFFFFFFFFFFF"};

// Level 2 is a short road to an exit; a run holds right until it ends.
class RecordsTest : public WorldTest {
protected:
    RecordsTest()
    {
        useTestWindow();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a run or a check reads it.
        std::ofstream("level2.lvl", std::ios::binary) << levelText(road, {startAt(200, 191.97f)});
    }

    // A run of level 2 as the game records it; `cheat` presses End (the exit cheat) at the start.
    std::string playRun(int difficulty = 0, bool cheat = false, std::uint32_t* frames = nullptr,
                        const GhostTrack* ghost = nullptr, std::uint64_t* hash = nullptr)
    {
        FlowState flow;
        flow.level = 2;
        flow.difficulty = difficulty;
        ReplayRecorder recorder;
        recorder.openInMemory();
        // The same number and the same input go in on each call, which is what lets two runs be
        // compared by frames and hash.
        LevelRun level(flow, 7);
        level.showGhost(ghost);
        level.beginRecording(&recorder);
        LevelRun::Outcome outcome = LevelRun::Outcome::Running;
        // The limit turns a run that never reaches the exit into a failed check below instead of
        // an endless loop.
        for (int frame = 0; outcome == LevelRun::Outcome::Running && frame < 2000; ++frame) {
            FrameInput input;
            input.held = InputRight;
            // The aim stays 300 pixels ahead of the hero, so it depends on the run alone and not
            // on a real mouse.
            input.mouse = {level.world().hero().x + 300, level.world().hero().y};
            if (cheat && frame == 0)
                input.keys.push_back({sf::Keyboard::End});
            outcome = level.recordedStep(input, &recorder);
            if (ghost && outcome == LevelRun::Outcome::Running && frame % 10 == 0)
                level.present();
        }
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(outcome, LevelRun::Outcome::Completed);
        // The recording has to be closed before its bytes are taken. Frames and hash are read
        // before tearDown(), while the level still stands.
        level.endRecording(&recorder, outcome);
        if (frames)
            *frames = level.frames();
        if (hash)
            *hash = level.stateHash();
        level.tearDown();
        return recorder.bytes();
    }

    // Matches what playRun() plays by default: level 2 on difficulty 0.
    const RecordKey key{2, "", 0};
};

}  // namespace

// A record is a run that plays again to the same end on the same frame; the file is never
// taken on its word.
TEST_F(RecordsTest, OnlyARunThatPlaysAgainToItsEndIsARecord)
{
    std::uint32_t frames = 0;
    const std::string run = playRun(0, false, &frames);
    GhostTrack track;
    const RecordVerdict good = checkRecord(run, key, &track);
    ASSERT_TRUE(good.verified) << good.reason;
    EXPECT_EQ(good.frames, frames);
    // More than a second of play, so the comparisons are not made on a run that ended at once.
    EXPECT_GT(frames, 60u);
    EXPECT_EQ(track.frames(), frames - 1) << "a pose after every frame but the one that ends the level";

    std::string flipped = run;
    // One bit changes in the middle of the recording, and its length stays the same.
    flipped[run.size() / 2] = static_cast<char>(flipped[run.size() / 2] ^ 0x10);
    // Without its last 20 bytes the recording no longer tells how the run ended.
    std::string cut = run.substr(0, run.size() - 20);
    const std::string cheated = playRun(0, true);
    struct Row {
        const char* name;
        std::string bytes;
        RecordKey key;
        const char* reason;
    };
    // The first two rows damage the bytes. The "named for" rows and the last one keep a good
    // recording under a wrong key, and the cheated one is whole but not allowed. Each must fail
    // for its own reason, so the text is checked too.
    const Row rows[] = {
        {"one flipped byte", flipped, key, "at byte"},
        {"cut short", cut, key, "no finished run"},
        {"named for another level", run, RecordKey{3, "", 0}, "no run of level 3"},
        {"named for another difficulty", run, RecordKey{2, "", 1}, "no run of level 2 on difficulty 1"},
        {"cheated", cheated, key, "cheated"},
        {"a level of the player's own not at hand", run, RecordKey{ownLevelNumber, "0123456789abcdef", 0}, "no run"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RecordVerdict verdict = checkRecord(row.bytes, row.key);
        EXPECT_FALSE(verdict.verified);
        EXPECT_NE(verdict.reason.find(row.reason), std::string::npos) << verdict.reason;
    }
}

TEST_F(RecordsTest, AFasterRunBecomesTheRecordOnDiskAndASlowerOneDoesNot)
{
    std::uint32_t frames = 0;
    const std::string run = playRun(0, false, &frames);
    RecordBook book;
    EXPECT_EQ(book.best(key), nullptr);
    std::string problem;
    EXPECT_TRUE(book.offer(key, run, frames, "", problem)) << problem;
    ASSERT_TRUE(std::filesystem::is_regular_file("records/level2-d0.rpl"));
    const BestRun* best = book.best(key);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->frames, frames);
    EXPECT_FALSE(best->track.empty());

    // Not faster: nothing written, and no complaint.
    EXPECT_FALSE(book.offer(key, run, frames, "", problem));
    // A run with an equal time is refused as well, and that is a normal result, not a problem to
    // report.
    EXPECT_TRUE(problem.empty()) << problem;

    // A record file changed on the disk is checked again, and a damaged one is no best.
    {
        // Opened for reading and writing so that the content stays; writing alone would empty the
        // file. One byte at offset 40 is then overwritten.
        std::fstream file("records/level2-d0.rpl", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40);
        file.put('\x7f');
    }
    // The change can fall within the same clock step as the first write. Two seconds more make the
    // file's time differ for certain.
    std::filesystem::last_write_time("records/level2-d0.rpl",
                                     std::filesystem::last_write_time("records/level2-d0.rpl") + std::chrono::seconds(2));
    // A new book has nothing in memory and must judge by the file.
    EXPECT_EQ(RecordBook().best(key), nullptr);

    // A faster run that does not play again as recorded is not kept.
    std::string lie = run;
    // Ten frames fewer are claimed, so the offer is not turned down as too slow and its recording
    // really gets checked.
    EXPECT_FALSE(book.offer(key, lie.substr(0, lie.size() - 20), frames - 10, "", problem));
    EXPECT_NE(problem.find("does not check"), std::string::npos) << problem;
}

// A finished level is timed in its frames; only a clean finish is offered as a record.
TEST_F(RecordsTest, ALevelsTimeIsItsFramesAndOnlyACleanFinishIsOffered)
{
    std::uint32_t frames = 0;
    const std::string run = playRun(0, false, &frames);
    struct Row {
        const char* name;
        bool completed, cheated;
        bool record;
    };
    // The rows share one records folder, so their order matters. The third writes the record, and
    // the fourth offers the same time again and must not beat it.
    const Row rows[] = {
        {"failed", false, false, false},
        {"cheated", true, true, false},
        {"finished clean", true, false, true},
        {"finished again, no faster", true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FlowState flow;
        flow.level = 2;
        flow.levelCompleted = row.completed;
        flow.cheatedThisLevel = row.cheated;
        flow.levelFrames = frames;
        noteLevelTime(flow, run);
        EXPECT_EQ(flow.newRecord, row.record);
    }
    EXPECT_TRUE(std::filesystem::exists("records/level2-d0.rpl"));
    EXPECT_FALSE(std::filesystem::exists("save")) << "a record is no save";
}

// The ghost is only drawn: the run plays the same with it and without.
TEST_F(RecordsTest, TheGhostChangesNothingOfTheRun)
{
    GhostTrack track;
    const std::string run = playRun();
    // The check also fills the track, which the ghost is then drawn from.
    ASSERT_TRUE(checkRecord(run, key, &track).verified);
    gameSettings().ghost = true;
    std::uint64_t with = 0, without = 0;
    std::uint32_t framesWith = 0, framesWithout = 0;
    // Given a ghost, playRun() also draws every tenth frame, so the comparison covers the drawing
    // and not just the loaded track.
    playRun(0, false, &framesWith, &track, &with);
    playRun(0, false, &framesWithout, nullptr, &without);
    EXPECT_EQ(with, without);
    EXPECT_EQ(framesWith, framesWithout);

    EXPECT_GT(track.alphaAt(1), 0);
    EXPECT_GT(track.alphaAt(track.frames() + GhostTrack::fadeFrames / 2), 0) << "fading where it finished";
    EXPECT_LT(track.alphaAt(track.frames() + GhostTrack::fadeFrames / 2), track.alphaAt(1));
    // The ghost stays for fadeFrames after its last pose: half way it is fainter than during the
    // run, and at the end it is gone.
    EXPECT_EQ(track.alphaAt(track.frames() + GhostTrack::fadeFrames), 0);
}
