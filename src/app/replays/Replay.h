// Recorded level runs: what a run began with and every frame's input, with the state hash
// every 60 frames and at the end, so a replay says at which frame it went out of step.
//
// File format (binary, little-endian, numbers unsigned unless said otherwise):
//   "VARROKREPLAY" 2            12 bytes of magic and a version byte (1 or 2)
//   then records, each a tag byte and its fields:
//   'R' run:   level i32, difficulty u8, flags u8 (1 credits, 2 cheats used, 4 cheated this
//              level, 8 the level editor was on offer), seed u32
//   'F' frame: what u8 (1 held, 2 mouse, 4 keys, 8 window closed, 16 editor), then as it
//              says: held u8; mouse x f32, y f32; key count u8 and per key code u8, mods u8
//              (1 alt, 2 control, 4 shift); the editor's held keys u8 (1 V, 2 B, 4 N, 8 M,
//              16 left button, 32 right button), its type key u8 (0 none, 1 ' ', 2 'F', 3 '[',
//              4 ']', 5 'W') and the mouse on the 800 x 600 picture i16, i16. Held keys, mouse and
//              editor left out are as in the last frame.
//   'H' hash:  frame u32 (frames stepped so far), hash u64, and in version 2 a checksum u32
//   'E' end:   outcome u8 (1 completed, 2 failed, 3 quit), frames u32, hash u64, and in
//              version 2 a checksum u32
// The checksum (CRC-32, as zlib's) covers every byte from the end of the last checksum (or the
// start of the file) up to the checksum itself, so a changed byte anywhere before the last
// hash is found. A run is an 'R', its frames with their hashes, and an 'E'. A file cut short
// keeps every whole record before the cut; a run without its 'E' is partial. No run holds
// more than a day of frames.
#pragma once

#include "app/FrameInput.h"
#include "app/replays/RecordTarget.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FlowState;

enum class RunEnd : std::uint8_t { Completed = 1, Failed = 2, Quit = 3 };

struct ReplayRunStart {
    int level = 1;
    int difficulty = 0;
    bool creditsMode = false;
    bool cheatsUsed = false;
    bool cheatedThisLevel = false;
    bool editorAvailable = false;  // F12 opened the editor (the game was started with --editor)
    std::uint32_t seed = 0;

    static ReplayRunStart of(const FlowState& flow, std::uint32_t seed);
    void applyTo(FlowState& flow) const;
};

struct ReplayHash {
    std::uint32_t frame;  // after this many frames
    std::uint64_t hash;
};

struct ReplayRun {
    ReplayRunStart start;
    std::vector<FrameInput> frames;
    std::vector<ReplayHash> hashes;
    std::optional<RunEnd> end;       // none for a run cut short
    std::uint64_t endHash = 0;
};

// Hashes are kept every this many frames.
inline constexpr std::uint32_t replayHashInterval = 60;

// The most frames a run may hold: a day of play.
inline constexpr std::uint32_t longestReplayRun = 24 * 60 * 60 * 60;

// Writes a session's runs as they are played; every record reaches the file when it is written.
// When the file cannot take any more (a full disk), the log and the screen say so once, and
// the game goes on without its recording.
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // False, with the reason in `problem`, when the file cannot be created, is no plain file
    // (a FIFO would hold the game for good) or is one of `gameFiles`; nothing is written then.
    bool open(const std::string& path, std::string& problem, const std::vector<GameFile>& gameFiles = {});
    // Records into memory instead, for a run that may become a record once it has been checked.
    void openInMemory();
    // What was recorded in memory: a whole replay file's bytes.
    const std::string& bytes() const { return memory_; }

    void beginRun(const ReplayRunStart& start);
    void frame(const FrameInput& input);
    void hash(std::uint32_t frames, std::uint64_t value);
    void endRun(RunEnd end, std::uint32_t frames, std::uint64_t value);

    // Whether a write failed; nothing is written after that.
    bool failed() const { return !reason_.empty(); }

private:
    void writeHeader();
    void write(const std::string& bytes);
    // A hash or end record, closed by the checksum of everything since the last one.
    void writeChecked(std::string record);

    std::FILE* file_ = nullptr;
    bool inMemory_ = false;
    std::string memory_;
    std::string path_;
    FrameInput last_;
    std::uint32_t crc_ = 0;   // of the bytes since the last checksum
    std::string reason_;      // why writing failed
    bool reported_ = false;
};

// Reads a replay one record at a time through a buffer of fixed size, so memory does not grow
// with the file however long it is.
class ReplayReader {
public:
    enum class Next { RunStart, Frame, Hash, End, Finished, Damaged };

    ReplayReader();
    ~ReplayReader();
    ReplayReader(const ReplayReader&) = delete;
    ReplayReader& operator=(const ReplayReader&) = delete;

    // False, with the reason in `problem` worded to follow the file's name, when the file
    // cannot be read at all.
    bool open(const std::string& path, std::string& problem);
    // Reads bytes held elsewhere, which must outlive the reader.
    void openBytes(std::string_view bytes);

    // The next record. After Damaged, problem() says what is wrong and where; Finished comes
    // at the end of the file or at a record cut off by it.
    Next next();

    const ReplayRunStart& runStart() const { return start_; }
    int runNumber() const { return runs_; }                 // counted from 1
    const FrameInput& frame() const { return frame_; }     // the frame just read
    std::uint32_t runFrames() const { return runFrames_; }  // frames read in this run so far
    const ReplayHash& hash() const { return hash_; }
    RunEnd end() const { return end_; }
    std::uint64_t endHash() const { return endHash_; }
    bool inRun() const { return inRun_; }
    const std::string& problem() const { return problem_; }

private:
    bool byte(std::uint8_t& value);
    bool u32(std::uint32_t& value);
    bool u64(std::uint64_t& value);
    bool i16(int& value);
    bool f32(float& value);
    bool fill();
    Next damaged(const std::string& what);
    bool header();
    Next readFrame(std::size_t start);
    // Reads the checksum that closes a hash or end record: nothing when it matches (or the file
    // has none), Finished when the file ends inside it, Damaged (the problem set) when it differs.
    std::optional<Next> checksum(std::size_t start);

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::string_view window_;   // bytes not yet read
    std::uint64_t offset_ = 0;  // of the next byte
    std::uint32_t crc_ = 0;     // of the bytes since the last checksum
    std::uint64_t checkedUpTo_ = 0;  // where the bytes the crc covers begin
    int version_ = 0;           // 0 before the header is read
    ReplayRunStart start_;
    int runs_ = 0;
    bool inRun_ = false;
    FrameInput frame_;
    std::uint32_t runFrames_ = 0;
    ReplayHash hash_{};
    RunEnd end_ = RunEnd::Quit;
    std::uint64_t endHash_ = 0;
    std::string problem_;
};

struct ReplayFile {
    std::vector<ReplayRun> runs;
};

// Reads a whole replay into memory; on a damaged file nothing, with what is wrong and where in
// `problem`. A file cut short after whole frames is read as far as it goes.
std::optional<ReplayFile> readReplay(const std::string& path, std::string& problem);
std::optional<ReplayFile> parseReplay(const std::string& bytes, std::string& problem);

// Reads a replay through to its end without keeping it: true when every record is sound and
// it holds a run; otherwise why not, in `problem`.
bool checkReplay(const std::string& path, std::string& problem);
