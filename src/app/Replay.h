// Recorded level runs: what a run began with and every frame's input, with the state hash
// every 60 frames and at the end, so a replay says at which frame it went out of step.
//
// File format, version 1 (binary, little-endian, numbers unsigned unless said otherwise):
//   "VARROKREPLAY" 1            12 bytes of magic and a version byte
//   then records, each a tag byte and its fields:
//   'R' run:   level i32, difficulty u8, flags u8 (1 credits, 2 cheats used, 4 cheated this
//              level, 8 the level editor was on offer), seed u32
//   'F' frame: what u8 (1 held, 2 mouse, 4 keys, 8 window closed, 16 editor), then as it
//              says: held u8; mouse x f32, y f32; key count u8 and per key code u8, mods u8
//              (1 alt, 2 control, 4 shift); the editor's held keys u8 (1 V, 2 B, 4 N, 8 M,
//              16 left button, 32 right button), its type key u8 (0 none, 1 ' ', 2 'F', 3 '[',
//              4 ']', 5 'W') and the mouse on the 800 x 600 picture i16, i16. Held keys, mouse and
//              editor left out are as in the last frame.
//   'H' hash:  frame u32 (frames stepped so far), hash u64
//   'E' end:   outcome u8 (1 completed, 2 failed, 3 quit), frames u32, hash u64
// A run is an 'R', its frames with their hashes, and an 'E'. A file cut short keeps every
// whole record before the cut; a run without its 'E' is partial.
#pragma once

#include "app/FrameInput.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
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

// Writes a session's runs as they are played; every record reaches the file when it is written.
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // False, with the reason in `problem`, when the file cannot be created.
    bool open(const std::string& path, std::string& problem);

    void beginRun(const ReplayRunStart& start);
    void frame(const FrameInput& input);
    void hash(std::uint32_t frames, std::uint64_t value);
    void endRun(RunEnd end, std::uint32_t frames, std::uint64_t value);

private:
    void write(const std::string& bytes);

    std::FILE* file_ = nullptr;
    FrameInput last_;
};

struct ReplayFile {
    std::vector<ReplayRun> runs;
};

// Reads a replay; on a damaged file nothing, with what is wrong and where in `problem`. A file
// cut short after whole frames is read as far as it goes.
std::optional<ReplayFile> readReplay(const std::string& path, std::string& problem);
std::optional<ReplayFile> parseReplay(const std::string& bytes, std::string& problem);
