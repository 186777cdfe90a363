/*
 * Writes played levels as tagged binary records and reads them back into runs of frames. Both
 * sides build a frame on the one before it, so the recorder's last_ and the parser's last stored
 * frame must start equal and move in step. The recorder expects open, then beginRun, frames with
 * their hashes, and endRun, because the parser refuses a frame, hash or end that is out of place.
 * Damaged content yields nothing but a reason, while a record cut by the end of the file merely
 * stops the reading.
 */
#include "app/Replay.h"

#include "actors/Player.h"
#include "app/GameFlow.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string magic = "VARROKREPLAY";
constexpr std::uint8_t version = 1;

// These bits are stored in files, so their values must stay. A new bit also needs the parser's
// limit raised: it refuses a parts byte above 31, the sum of these five.
enum FrameParts : std::uint8_t { HasHeld = 1, HasMouse = 2, HasKeys = 4, WindowClosed = 8, HasEditor = 16 };
enum EditorParts : std::uint8_t { EdPalette = 1, EdEnemies = 2, EdPowerUps = 4, EdSpecials = 8, EdPaint = 16, EdClear = 32 };
// Files hold the index into this table, not the character: 'F' is stored as 2. Reordering it would
// change what existing recordings mean; index 0 stands for no type key.
const char editorTypes[] = {0, ' ', 'F', '[', ']', 'W'};
enum KeyMods : std::uint8_t { ModAlt = 1, ModControl = 2, ModShift = 4 };
enum RunFlags : std::uint8_t { FlagCredits = 1, FlagCheatsUsed = 2, FlagCheatedThisLevel = 4, FlagEditor = 8 };

// The parser refuses a frame with a held bit outside this mask, so a new input bit has to be added
// here before its recordings can be read.
constexpr int heldBits = InputLeft | InputRight | InputJump | InputFire;
// Far beyond any map the reader accepts; keeps a recorded point from throwing the hero to infinity.
constexpr float farthestPoint = 1.0e7f;

// Builds a record in memory, lowest byte first whatever the machine's own order, so that it can be
// written in one go.
class Bytes {
public:
    void u8(std::uint8_t value) { text_.push_back(static_cast<char>(value)); }
    void u32(std::uint32_t value)
    {
        // The lowest byte goes first: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void u64(std::uint64_t value)
    {
        u32(static_cast<std::uint32_t>(value));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    // Stores the float's exact bits, so playback gets the very value that was recorded, with no
    // rounding through text.
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    // Keeps the low 16 bits only, so the caller must clamp first; -2 becomes FE FF.
    void i16(int value) { u8(static_cast<std::uint8_t>(value)), u8(static_cast<std::uint8_t>(value >> 8)); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Reads fields from the bytes; running out marks the record as cut off.
class Reader {
public:
    // Only a reference is kept, so the string must outlive the reader.
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool atEnd() const { return at_ >= bytes_.size(); }
    std::size_t offset() const { return at_; }
    bool u8(std::uint8_t& value)
    {
        if (at_ + 1 > bytes_.size())
            return false;
        value = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool u32(std::uint32_t& value)
    {
        // The whole width is checked before a byte is taken, so a failed read leaves the position
        // where it was.
        if (at_ + 4 > bytes_.size())
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
        return true;
    }
    bool u64(std::uint64_t& value)
    {
        std::uint32_t low = 0, high = 0;
        if (!u32(low) || !u32(high))
            return false;
        value = low | static_cast<std::uint64_t>(high) << 32;
        return true;
    }
    bool i16(int& value)
    {
        std::uint8_t low = 0, high = 0;
        if (!u8(low) || !u8(high))
            return false;
        // The cast to 16 bits brings the sign back: FE FF joins to 65534 and becomes -2.
        value = static_cast<std::int16_t>(low | high << 8);
        return true;
    }
    bool f32(float& value)
    {
        std::uint32_t bits = 0;
        if (!u32(bits))
            return false;
        value = std::bit_cast<float>(bits);
        return true;
    }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// Ends the parser's messages with the offset of the record's tag byte, counted from the start of
// the file, header included.
std::string at(std::size_t offset)
{
    return "at byte " + std::to_string(offset);
}

}  // namespace

// Fills the fields by position, in the order ReplayRunStart declares them. Four neighbouring bools
// would swap without a compile error if that order changed.
ReplayRunStart ReplayRunStart::of(const FlowState& flow, std::uint32_t seed)
{
    return {flow.level, flow.difficulty, flow.creditsMode, flow.cheatsUsed, flow.cheatedThisLevel, flow.editorAvailable,
            seed};
}

// Puts the flow where the run began and marks it as playback, with menus off and any earlier quit
// or completion cleared. The seed is not applied here; seeding the random stream is left to the
// caller.
void ReplayRunStart::applyTo(FlowState& flow) const
{
    flow.level = level;
    flow.difficulty = difficulty;
    flow.creditsMode = creditsMode;
    flow.cheatsUsed = cheatsUsed;
    flow.cheatedThisLevel = cheatedThisLevel;
    flow.editorAvailable = editorAvailable;
    flow.playback = true;
    flow.showMenus = false;
    flow.quitRequested = false;
    flow.levelCompleted = false;
}

ReplayRecorder::~ReplayRecorder()
{
    if (file_)
        std::fclose(file_);
}

bool ReplayRecorder::open(const std::string& path, std::string& problem)
{
    // Opening for writing empties a file already at this path.
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        problem = std::strerror(errno);
        return false;
    }
    Bytes header;
    for (char c : magic)
        header.u8(static_cast<std::uint8_t>(c));
    header.u8(version);
    write(header.text());
    return true;
}

void ReplayRecorder::write(const std::string& bytes)
{
    // With no file open the record is dropped, so the recording calls do nothing after a failed
    // open.
    if (!file_)
        return;
    // Each record goes out whole at once, so a crash leaves whole records behind.
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
}

void ReplayRecorder::beginRun(const ReplayRunStart& start)
{
    Bytes record;
    record.u8('R');
    record.u32(static_cast<std::uint32_t>(start.level));
    record.u8(static_cast<std::uint8_t>(start.difficulty));
    record.u8((start.creditsMode ? FlagCredits : 0) | (start.cheatsUsed ? FlagCheatsUsed : 0) |
              (start.cheatedThisLevel ? FlagCheatedThisLevel : 0) | (start.editorAvailable ? FlagEditor : 0));
    record.u32(start.seed);
    write(record.text());
    // The first frame is compared with a default FrameInput, just as the parser starts an empty
    // run from one. Without this reset a key held over from the last run would be left out and
    // lost.
    last_ = FrameInput{};
}

void ReplayRecorder::frame(const FrameInput& input)
{
    // The parts byte precedes the fields but is known only once they have been gone through, so
    // the fields gather in a buffer of their own. A frame in which nothing changed takes two
    // bytes, the tag and a zero.
    Bytes fields;
    std::uint8_t parts = 0;
    if (input.held != last_.held) {
        parts |= HasHeld;
        fields.u8(static_cast<std::uint8_t>(input.held));
    }
    if (input.mouse != last_.mouse) {
        parts |= HasMouse;
        fields.f32(input.mouse.x);
        fields.f32(input.mouse.y);
    }
    // Key presses are events, not a state: they are written whenever there are some, without a
    // look at the last frame.
    if (!input.keys.empty()) {
        parts |= HasKeys;
        // The count is one byte, so presses beyond the 255th in a frame are left out.
        const std::size_t count = std::min<std::size_t>(input.keys.size(), 255);
        fields.u8(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const KeyPress& key = input.keys[i];
            fields.u8(static_cast<std::uint8_t>(key.code));
            fields.u8((key.alt ? ModAlt : 0) | (key.control ? ModControl : 0) | (key.shift ? ModShift : 0));
        }
    }
    // A closed window is the bit alone, with no field after it.
    if (input.closed)
        parts |= WindowClosed;
    if (input.editor != last_.editor) {
        parts |= HasEditor;
        const EditorHeld& held = input.editor;
        fields.u8((held.palette ? EdPalette : 0) | (held.enemies ? EdEnemies : 0) | (held.powerUps ? EdPowerUps : 0) |
                  (held.specials ? EdSpecials : 0) | (held.paint ? EdPaint : 0) | (held.clear ? EdClear : 0));
        const char* type = std::find(std::begin(editorTypes), std::end(editorTypes), held.type);
        // A type key that is not in the table is written as 0, no type key.
        fields.u8(static_cast<std::uint8_t>(type == std::end(editorTypes) ? 0 : type - std::begin(editorTypes)));
        // Clamped to what 16 bits hold; otherwise 40000 would come back as -25536.
        fields.i16(std::clamp(held.pixel.x, -32768, 32767));
        fields.i16(std::clamp(held.pixel.y, -32768, 32767));
    }
    Bytes record;
    record.u8('F');
    record.u8(parts);
    write(record.text() + fields.text());
    last_ = input;
}

// The frame count must equal the frames written since beginRun and be at least 1, or the parser
// refuses the file. So the hash after frame 60 is written once that frame's own record is out.
void ReplayRecorder::hash(std::uint32_t frames, std::uint64_t value)
{
    Bytes record;
    record.u8('H');
    record.u32(frames);
    record.u64(value);
    write(record.text());
}

// Closes the run; `frames` must again match the frames written, and only after this record may
// another run begin.
void ReplayRecorder::endRun(RunEnd end, std::uint32_t frames, std::uint64_t value)
{
    Bytes record;
    record.u8('E');
    record.u8(static_cast<std::uint8_t>(end));
    record.u32(frames);
    record.u64(value);
    write(record.text());
}

std::optional<ReplayFile> parseReplay(const std::string& bytes, std::string& problem)
{
    // The size check covers the version byte too, so reading it below stays inside the string.
    if (bytes.size() < magic.size() + 1 || bytes.compare(0, magic.size(), magic) != 0) {
        problem = "not a replay file";
        return std::nullopt;
    }
    if (static_cast<std::uint8_t>(bytes[magic.size()]) != version) {
        problem = "replay version " + std::to_string(static_cast<std::uint8_t>(bytes[magic.size()])) +
                  ", this game reads version " + std::to_string(version);
        return std::nullopt;
    }
    Reader in(bytes);
    // Steps over the magic and the version byte, 13 bytes in all, hence the <=.
    for (std::size_t i = 0; i <= magic.size(); ++i) {
        std::uint8_t skipped;
        in.u8(skipped);
    }

    ReplayFile file;
    // Points into file.runs, which may move its elements when it grows. That is harmless because a
    // run is added only while this is null.
    ReplayRun* run = nullptr;  // the run being read; null between runs
    while (!in.atEnd()) {
        const std::size_t start = in.offset();
        std::uint8_t tag = 0;
        // Cannot fail: the loop has just seen that a byte is left.
        in.u8(tag);
        // A record cut off by the end of the file ends the reading: what came before stands.
        bool whole = true;
        switch (tag) {
        case 'R': {
            if (run) {
                problem = "a run begins " + at(start) + " before the last one ended";
                return std::nullopt;
            }
            std::uint32_t level = 0, seed = 0;
            std::uint8_t difficulty = 0, flags = 0;
            // The chain stops at the first field that runs out. Values are judged only when the
            // record is whole, so a cut one is not mistaken for damage.
            whole = in.u32(level) && in.u8(difficulty) && in.u8(flags) && in.u32(seed);
            if (!whole)
                break;
            // The flags limit is 1 + 2 + 4 + 8, so a flag added to RunFlags needs it raised.
            if (difficulty > 2 || flags > 15) {
                problem = "a run with difficulty " + std::to_string(difficulty) + " and flags " +
                          std::to_string(flags) + " " + at(start);
                return std::nullopt;
            }
            ReplayRunStart begin;
            begin.level = static_cast<std::int32_t>(level);
            begin.difficulty = difficulty;
            begin.creditsMode = flags & FlagCredits;
            begin.cheatsUsed = flags & FlagCheatsUsed;
            begin.cheatedThisLevel = flags & FlagCheatedThisLevel;
            begin.editorAvailable = flags & FlagEditor;
            begin.seed = seed;
            run = &file.runs.emplace_back();
            run->start = begin;
            break;
        }
        case 'F': {
            if (!run) {
                problem = "a frame outside any run " + at(start);
                return std::nullopt;
            }
            // Held keys, mouse and editor carry over from the frame before unless this record
            // replaces them; key presses belong to one frame and are cleared.
            FrameInput input = run->frames.empty() ? FrameInput{} : run->frames.back();
            input.keys.clear();
            std::uint8_t parts = 0;
            whole = in.u8(parts);
            if (whole && parts > 31) {
                problem = "a frame with unknown parts " + at(start);
                return std::nullopt;
            }
            if (whole && (parts & HasHeld)) {
                std::uint8_t held = 0;
                whole = in.u8(held);
                if (whole && (held & ~heldBits)) {
                    problem = "a frame holding unknown input bits " + at(start);
                    return std::nullopt;
                }
                input.held = held;
            }
            if (whole && (parts & HasMouse)) {
                whole = in.f32(input.mouse.x) && in.f32(input.mouse.y);
                // Written as a negated <= so that NaN, which fails every comparison, is refused as
                // well.
                if (whole && !(std::fabs(input.mouse.x) <= farthestPoint && std::fabs(input.mouse.y) <= farthestPoint)) {
                    problem = "a mouse point out of any level " + at(start);
                    return std::nullopt;
                }
            }
            if (whole && (parts & HasKeys)) {
                std::uint8_t count = 0;
                whole = in.u8(count);
                // A cut in the middle of the list ends the loop, and the presses read so far go
                // with the dropped frame.
                for (int i = 0; whole && i < count; ++i) {
                    std::uint8_t code = 0, mods = 0;
                    whole = in.u8(code) && in.u8(mods);
                    if (whole && (code >= sf::Keyboard::KeyCount || mods > 7)) {
                        problem = "an unknown key " + at(start);
                        return std::nullopt;
                    }
                    input.keys.push_back({static_cast<sf::Keyboard::Key>(code), (mods & ModAlt) != 0,
                                          (mods & ModControl) != 0, (mods & ModShift) != 0});
                }
            }
            // Set from this frame's own bit, so a closed window does not carry over from the
            // copied frame.
            input.closed = parts & WindowClosed;
            if (whole && (parts & HasEditor)) {
                std::uint8_t flags = 0, type = 0;
                EditorHeld& held = input.editor;
                whole = in.u8(flags) && in.u8(type) && in.i16(held.pixel.x) && in.i16(held.pixel.y);
                // 63 is the sum of the six EditorParts bits, and the index check keeps the lookup
                // below inside the table.
                if (whole && (flags > 63 || type >= std::size(editorTypes))) {
                    problem = "a frame with unknown editor keys " + at(start);
                    return std::nullopt;
                }
                // A cut frame is dropped whole: its type byte may be anything.
                if (whole) {
                    held.palette = flags & EdPalette;
                    held.enemies = flags & EdEnemies;
                    held.powerUps = flags & EdPowerUps;
                    held.specials = flags & EdSpecials;
                    held.paint = flags & EdPaint;
                    held.clear = flags & EdClear;
                    held.type = editorTypes[type];
                }
            }
            if (whole)
                run->frames.push_back(std::move(input));
            break;
        }
        case 'H': {
            ReplayHash hash{};
            whole = in.u32(hash.frame) && in.u64(hash.hash);
            if (!whole)
                break;
            // The hash must come right after the frame it describes: one for frame 60 is accepted
            // only when 60 frames of this run have been read.
            if (!run || hash.frame != run->frames.size() || hash.frame == 0) {
                problem = "a hash for frame " + std::to_string(hash.frame) + " out of place " + at(start);
                return std::nullopt;
            }
            run->hashes.push_back(hash);
            break;
        }
        case 'E': {
            std::uint8_t outcome = 0;
            std::uint32_t frames = 0;
            std::uint64_t hash = 0;
            whole = in.u8(outcome) && in.u32(frames) && in.u64(hash);
            if (!whole)
                break;
            if (!run || frames != run->frames.size() || outcome < 1 || outcome > 3) {
                problem = "a run end out of place " + at(start);
                return std::nullopt;
            }
            run->end = static_cast<RunEnd>(outcome);
            run->endHash = hash;
            // Between runs again: a further 'R' is now allowed, and a frame, hash or end is
            // refused until one comes.
            run = nullptr;
            break;
        }
        default:
            problem = "an unknown record " + at(start);
            return std::nullopt;
        }
        if (!whole)
            break;
    }
    // Also reached when the file stops inside its first run record. A run that has begun but lacks
    // its end is kept, with `end` empty.
    if (file.runs.empty()) {
        problem = "no run in it";
        return std::nullopt;
    }
    return file;
}

std::optional<ReplayFile> readReplay(const std::string& path, std::string& problem)
{
    // A session of hours is a few megabytes; anything this big is not a replay of ours.
    constexpr std::uintmax_t largest = 256u << 20;
    std::error_code error;
    // The error_code overloads report trouble through `error` instead of throwing, so a path that
    // cannot be looked up becomes a message.
    if (!std::filesystem::is_regular_file(path, error)) {
        problem = std::filesystem::exists(path, error) ? "is not a file" : "does not exist";
        return std::nullopt;
    }
    // On an error file_size returns the largest uintmax_t, so a file whose size cannot be learned
    // is turned away here too.
    if (std::filesystem::file_size(path, error) > largest) {
        problem = "is too large for a replay";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (!file.good() && !file.eof()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    // An empty file arrives as an empty string and fails the magic check.
    return parseReplay(bytes.str(), problem);
}
