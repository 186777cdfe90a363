/*
 * Writes play as a stream of tagged records and reads it back: a header, then for each run its
 * start 'R', frames 'F', state hashes 'H' and end 'E'. Held inputs, the mouse and the editor's
 * state are stored only when they change, so writer and reader both keep the last input and clear
 * it at a run's start. Both also carry a CRC over the bytes since the last checksum and restart it
 * after each one. The reader gives out one record per call, and the functions at the end loop over
 * it to collect a replay or just check it.
 */
#include "app/replays/Replay.h"

#include "actors/Player.h"
#include "app/FlowState.h"
#include "app/InputFile.h"
#include "app/Notice.h"
#include "app/Translate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>

namespace {

const std::string magic = "VARROKREPLAY";
constexpr std::uint8_t firstVersion = 1;
constexpr std::uint8_t version = 2;  // what the recorder writes: checksums in hash and end records

// The fields follow the parts byte in the order of these bits; WindowClosed has no field. Together
// the bits make 31, the limit readFrame() tests, so a new part must raise that too.
enum FrameParts : std::uint8_t { HasHeld = 1, HasMouse = 2, HasKeys = 4, WindowClosed = 8, HasEditor = 16 };
// All six together make 63, which readFrame() takes as the largest valid value.
enum EditorParts : std::uint8_t { EdPalette = 1, EdEnemies = 2, EdPowerUps = 4, EdSpecials = 8, EdPaint = 16, EdClear = 32 };
// The type key's number in a record: 0 none, then the types.
const std::optional<BlockType> editorTypes[] = {std::nullopt,       BlockType::empty,     BlockType::solid,
                                                BlockType::slopeUp, BlockType::slopeDown, BlockType::exit};
// All three together make 7, the reader's limit for a key's modifiers.
enum KeyMods : std::uint8_t { ModAlt = 1, ModControl = 2, ModShift = 4 };
// 8 says that the level editor was on offer in the run's game (F12 opened it only then).
enum RunFlags : std::uint8_t { FlagCredits = 1, FlagCheatsUsed = 2, FlagCheatedThisLevel = 4, FlagEditor = 8 };
constexpr std::uint8_t allRunFlags = FlagCredits | FlagCheatsUsed | FlagCheatedThisLevel | FlagEditor;

// The reader refuses a frame with any other bit set in its held inputs.
constexpr int heldBits = InputLeft | InputRight | InputJump | InputFire;
// Far beyond any map the reader accepts; keeps a recorded point from throwing the hero to infinity.
constexpr float farthestPoint = 1.0e7f;

// A replay is far smaller than this; a larger file is not one of ours.
constexpr std::uintmax_t largestReplay = std::uintmax_t{1} << 32;

// CRC-32 as zlib computes it (reflected, polynomial 0xEDB88320), one byte at a time.
std::uint32_t crcStep(std::uint32_t crc, std::uint8_t byte)
{
    // Built on the first call: entry n is what eight shifts make of the byte n, so that a whole
    // byte takes one lookup afterwards.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    // Inverting on the way in and out lets the sum start from a plain 0 and be carried on in
    // pieces: "a" and then "b" gives the same as "ab" at once. That is why both sides restart it
    // by setting it to 0.
    crc = ~crc;
    crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t crcOf(std::uint32_t crc, std::string_view bytes)
{
    for (char c : bytes)
        crc = crcStep(crc, static_cast<std::uint8_t>(c));
    return crc;
}

// Builds a record's bytes with the low byte first whatever the machine's own order: 0x01020304
// becomes 04 03 02 01.
class Bytes {
public:
    void u8(std::uint8_t value) { text_.push_back(static_cast<char>(value)); }
    void u32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void u64(std::uint64_t value)
    {
        u32(static_cast<std::uint32_t>(value));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    // The float's bits are stored as they are, so a mouse point comes back exactly, without
    // rounding.
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    // Keeps just the low 16 bits, so the caller must bring the value into range first. -2 becomes
    // FE FF.
    void i16(int value) { u8(static_cast<std::uint8_t>(value)), u8(static_cast<std::uint8_t>(value >> 8)); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

std::string at(std::uint64_t offset)
{
    return "at byte " + std::to_string(offset);
}

}  // namespace

ReplayRunStart ReplayRunStart::of(const FlowState& flow, std::uint32_t seed)
{
    // The values are given by position, so they must stay in the order ReplayRunStart expects.
    return {flow.level, flow.difficulty, flow.creditsMode, flow.cheatsUsed, flow.cheatedThisLevel, flow.editorAvailable,
            seed};
}

void ReplayRunStart::applyTo(FlowState& flow) const
{
    flow.level = level;
    flow.difficulty = difficulty;
    flow.creditsMode = creditsMode;
    flow.cheatsUsed = cheatsUsed;
    flow.cheatedThisLevel = cheatedThisLevel;
    flow.editorAvailable = editorAvailable;
    // From here on the values are not from the recording. `playback` makes recordKeyOf() give no
    // key, and the other three clear what an earlier run may have left in the flow.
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

// The tests run from the path to the open file, and the file is emptied only after the last of
// them. On failure `problem` says why, worded to follow the file's name.
bool ReplayRecorder::open(const std::string& path, std::string& problem, const std::vector<GameFile>& gameFiles)
{
    if (const std::optional<std::string> own = gameFileAt(path, gameFiles)) {
        problem = "it is " + *own + ", which the game uses itself";
        return false;
    }
    auto noFile = [&](unsigned mode) {
        problem = "it is " + fileKind(mode) + ", not a file";
        return false;
    };
    // Opened without waiting for a reader, so that a FIFO is refused rather than holding the
    // game before its window; nothing is cut before the file is known to be a plain one.
    struct stat status;
    // Looked at before the opening, so that something already known to be no plain file is not
    // opened at all.
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return noFile(status.st_mode);
    // There is no O_TRUNC, so an existing file keeps its content until the checks below are done.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    // Asked again of the open file itself, as the path may have come to name something else since
    // the first look.
    if (fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)) {
        close(fd);
        return noFile(status.st_mode);
    }
    // Only the opening had to go without waiting; the writes use the file in the ordinary way.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Once fdopen succeeds the stream owns the descriptor and fclose ends both. If either call
    // fails the descriptor is still ours to close.
    if (ftruncate(fd, 0) != 0 || !(file_ = fdopen(fd, "wb"))) {
        // Read before close(), which may set errno itself.
        problem = std::strerror(errno);
        close(fd);
        return false;
    }
    path_ = path;
    writeHeader();
    return true;
}

// From here on write() appends to `memory_` and returns before it looks at a file.
void ReplayRecorder::openInMemory()
{
    inMemory_ = true;
    memory_.clear();
    writeHeader();
}

void ReplayRecorder::writeHeader()
{
    Bytes header;
    for (char c : magic)
        header.u8(static_cast<std::uint8_t>(c));
    header.u8(version);
    write(header.text());
}

// Every record passes through here, so that `crc_` covers exactly the bytes sent out. A failed
// write closes the file and leaves `file_` null, and the records after it are dropped while the
// game goes on.
void ReplayRecorder::write(const std::string& bytes)
{
    if (failed() && !reported_) {
        // Said once, when the game is running and its log is open.
        reported_ = true;
        std::cerr << "ReplayRecorder: cannot write the recording to " << path_ << ": " << reason_
                  << "; playing on without it" << std::endl;
        postNotice(formatted(_("NOT RECORDING: %s"), reason_));
    }
    if (inMemory_) {
        crc_ = crcOf(crc_, bytes);
        memory_ += bytes;
        return;
    }
    if (!file_)
        return;
    crc_ = crcOf(crc_, bytes);
    // Each record goes out whole at once, so a crash leaves whole records behind.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    // The flush belongs to the test: fwrite may have done no more than fill the buffer, so a full
    // disk can show first here.
    if (written && std::fflush(file_) == 0)
        return;
    // Taken before fclose, which may change errno.
    reason_ = std::strerror(errno);
    std::fclose(file_);
    file_ = nullptr;
}

// The checksum covers all bytes since the last one, this record included, but not its own four.
// write() runs those four through `crc_` as well, so it has to be set back to 0 afterwards.
void ReplayRecorder::writeChecked(std::string record)
{
    Bytes checksum;
    checksum.u32(crcOf(crc_, record));
    write(record + checksum.text());
    crc_ = 0;
}

void ReplayRecorder::beginRun(const ReplayRunStart& start)
{
    Bytes record;
    record.u8('R');
    // A negative level number survives the cast, as the reader turns it back into a signed one.
    record.u32(static_cast<std::uint32_t>(start.level));
    record.u8(static_cast<std::uint8_t>(start.difficulty));
    record.u8((start.creditsMode ? FlagCredits : 0) | (start.cheatsUsed ? FlagCheatsUsed : 0) |
              (start.cheatedThisLevel ? FlagCheatedThisLevel : 0) | (start.editorAvailable ? FlagEditor : 0));
    record.u32(start.seed);
    write(record.text());
    // The reader begins a run with an empty input too. Without this the first frame would leave
    // out whatever had not changed since the run before, and the reader would miss it.
    last_ = FrameInput{};
}

// Key presses and the closing of the window belong to one frame and are written whenever they
// occur; the rest is written only on a change. A frame without either that equals the last one
// takes two bytes, the tag and a parts byte of 0.
void ReplayRecorder::frame(const FrameInput& input)
{
    // Collected apart from the record, because the parts byte goes in front of them and is
    // complete only at the end.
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
    // Num Lock, Print, the volume keys and the like come as no key at all: the level does
    // nothing with them, and the reader takes named keys only.
    std::vector<KeyPress> keys;
    std::copy_if(input.keys.begin(), input.keys.end(), std::back_inserter(keys),
                 [](const KeyPress& key) { return key.code >= 0 && key.code < sf::Keyboard::KeyCount; });
    if (!keys.empty()) {
        parts |= HasKeys;
        // The count has one byte in the record, so 255 presses of a frame are the most it can
        // hold.
        const std::size_t count = std::min<std::size_t>(keys.size(), 255);
        fields.u8(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const KeyPress& key = keys[i];
            fields.u8(static_cast<std::uint8_t>(key.code));
            fields.u8((key.alt ? ModAlt : 0) | (key.control ? ModControl : 0) | (key.shift ? ModShift : 0));
        }
    }
    if (input.closed)
        parts |= WindowClosed;
    if (input.editor != last_.editor) {
        parts |= HasEditor;
        const EditorHeld& held = input.editor;
        fields.u8((held.palette ? EdPalette : 0) | (held.enemies ? EdEnemies : 0) | (held.powerUps ? EdPowerUps : 0) |
                  (held.specials ? EdSpecials : 0) | (held.paint ? EdPaint : 0) | (held.clear ? EdClear : 0));
        // The position in the list is the number stored. A type that is not listed goes out as 0,
        // the same as none.
        const std::optional<BlockType>* type = std::find(std::begin(editorTypes), std::end(editorTypes), held.type);
        fields.u8(static_cast<std::uint8_t>(type == std::end(editorTypes) ? 0 : type - std::begin(editorTypes)));
        // Held at the edge of what 16 bits can store, so that 40000 becomes 32767 rather than
        // wrapping round to a negative pixel.
        fields.i16(std::clamp(held.pixel.x, -32768, 32767));
        fields.i16(std::clamp(held.pixel.y, -32768, 32767));
    }
    Bytes record;
    record.u8('F');
    record.u8(parts);
    write(record.text() + fields.text());
    // The next frame is compared with this one, just as the reader builds the next on the one it
    // read last.
    last_ = input;
}

// `frames` must be the number of frames written in this run so far, and not 0, or the reader
// refuses the hash as out of place.
void ReplayRecorder::hash(std::uint32_t frames, std::uint64_t value)
{
    Bytes record;
    record.u8('H');
    record.u32(frames);
    record.u64(value);
    writeChecked(record.text());
}

// Here too `frames` must equal the number of frames written since beginRun().
void ReplayRecorder::endRun(RunEnd end, std::uint32_t frames, std::uint64_t value)
{
    Bytes record;
    record.u8('E');
    record.u8(static_cast<std::uint8_t>(end));
    record.u32(frames);
    record.u64(value);
    writeChecked(record.text());
}

ReplayReader::ReplayReader() = default;

ReplayReader::~ReplayReader()
{
    if (file_)
        std::fclose(file_);
}

// On failure `problem` is filled by openInputFile() and the reader has nothing to read.
bool ReplayReader::open(const std::string& path, std::string& problem)
{
    file_ = openInputFile(path, largestReplay, "replay", problem);
    if (!file_)
        return false;
    buffer_.resize(1 << 16);
    return true;
}

// Only a view is kept, so the bytes must outlive the reader. With no file behind it, reading ends
// where the view does.
void ReplayReader::openBytes(std::string_view bytes)
{
    window_ = bytes;
}

// Replaces the window, so it may be called only when every byte in it has been used.
bool ReplayReader::fill()
{
    if (!file_)
        return false;
    const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    window_ = std::string_view(buffer_.data(), got);
    return got > 0;
}

// The reader takes every byte through here, header and checksums included, which keeps `offset_`
// and `crc_` in step with the stream. False means that nothing is left.
bool ReplayReader::byte(std::uint8_t& value)
{
    if (window_.empty() && !fill())
        return false;
    value = static_cast<std::uint8_t>(window_.front());
    window_.remove_prefix(1);
    ++offset_;
    crc_ = crcStep(crc_, value);
    return true;
}

// Puts the number together from its low byte up, as Bytes wrote it. When it returns false the
// value may be half built and must not be used.
bool ReplayReader::u32(std::uint32_t& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t part = 0;
        if (!byte(part))
            return false;
        value |= static_cast<std::uint32_t>(part) << (8 * i);
    }
    return true;
}

bool ReplayReader::u64(std::uint64_t& value)
{
    std::uint32_t low = 0, high = 0;
    if (!u32(low) || !u32(high))
        return false;
    value = low | static_cast<std::uint64_t>(high) << 32;
    return true;
}

bool ReplayReader::i16(int& value)
{
    std::uint8_t low = 0, high = 0;
    if (!byte(low) || !byte(high))
        return false;
    // The cast to 16 bits brings the sign back: FE FF is 0xFFFE, which becomes -2.
    value = static_cast<std::int16_t>(low | high << 8);
    return true;
}

bool ReplayReader::f32(float& value)
{
    std::uint32_t bits = 0;
    if (!u32(bits))
        return false;
    value = std::bit_cast<float>(bits);
    return true;
}

// The message also serves as the reader's state: while it is set, next() gives Damaged on every
// call.
ReplayReader::Next ReplayReader::damaged(const std::string& what)
{
    problem_ = what;
    return Next::Damaged;
}

// `version_` is set only after the header was accepted, and its 0 until then is how next() knows
// that the header is still to be read.
bool ReplayReader::header()
{
    std::string read;
    std::uint8_t value = 0;
    // The size is tested first, so that no byte beyond the magic is taken; the next one is the
    // version.
    while (read.size() < magic.size() && byte(value))
        read.push_back(static_cast<char>(value));
    if (read != magic || !byte(value)) {
        problem_ = "not a replay file";
        return false;
    }
    if (value < firstVersion || value > version) {
        problem_ = "replay version " + std::to_string(value) + ", this game reads versions " +
                   std::to_string(firstVersion) + " to " + std::to_string(version);
        return false;
    }
    version_ = value;
    return true;
}

// Nothing returned means that reading may go on; otherwise the result is what next() has to
// return. Version 1 has no checksums, so there is nothing to read for it.
std::optional<ReplayReader::Next> ReplayReader::checksum(std::size_t start)
{
    if (version_ < 2)
        return std::nullopt;
    // Taken before the stored checksum is read, as byte() would mix those four bytes into `crc_`
    // and move `offset_` past them.
    const std::uint32_t computed = crc_;
    const std::uint64_t from = checkedUpTo_, to = offset_;
    std::uint32_t stored = 0;
    if (!u32(stored))
        return Next::Finished;
    // The same restart as in writeChecked(), so that the next checksum covers the same bytes on
    // both sides.
    crc_ = 0;
    checkedUpTo_ = offset_;
    if (stored != computed) {
        problem_ = "damaged: bytes " + std::to_string(from) + " to " + std::to_string(to - 1) +
                   " do not match their checksum " + at(start);
        return Next::Damaged;
    }
    return std::nullopt;
}

// Fields are read in the order frame() writes them. A frame cut short gives Finished and leaves
// `frame_` as it was.
ReplayReader::Next ReplayReader::readFrame(std::size_t start)
{
    // The frame is built on the last one, and kept only when it was read whole.
    FrameInput input = frame_;
    // Presses count for their own frame only, unlike the held inputs and the mouse, which carry
    // over.
    input.keys.clear();
    std::uint8_t parts = 0;
    if (!byte(parts))
        return Next::Finished;
    if (parts > 31)
        return damaged("a frame with unknown parts " + at(start));
    if (parts & HasHeld) {
        std::uint8_t held = 0;
        if (!byte(held))
            return Next::Finished;
        if (held & ~heldBits)
            return damaged("a frame holding unknown input bits " + at(start));
        input.held = held;
    }
    if (parts & HasMouse) {
        if (!f32(input.mouse.x) || !f32(input.mouse.y))
            return Next::Finished;
        // Written as a negated "within range" so that NaN is refused too: each comparison with it
        // is false, and a test for "too far" would let it pass.
        if (!(std::fabs(input.mouse.x) <= farthestPoint && std::fabs(input.mouse.y) <= farthestPoint))
            return damaged("a mouse point out of any level " + at(start));
    }
    if (parts & HasKeys) {
        std::uint8_t count = 0;
        if (!byte(count))
            return Next::Finished;
        for (int i = 0; i < count; ++i) {
            std::uint8_t code = 0, mods = 0;
            if (!byte(code) || !byte(mods))
                return Next::Finished;
            if (code >= sf::Keyboard::KeyCount || mods > 7)
                return damaged("an unknown key " + at(start));
            input.keys.push_back({static_cast<sf::Keyboard::Key>(code), (mods & ModAlt) != 0,
                                  (mods & ModControl) != 0, (mods & ModShift) != 0});
        }
    }
    // Set from this frame's bit alone, so a closed window does not carry over either.
    input.closed = parts & WindowClosed;
    if (parts & HasEditor) {
        std::uint8_t flags = 0, type = 0;
        EditorHeld& held = input.editor;
        if (!byte(flags) || !byte(type) || !i16(held.pixel.x) || !i16(held.pixel.y))
            return Next::Finished;
        // `type` is used as an index into `editorTypes` below, so it has to be tested here.
        if (flags > 63 || type >= std::size(editorTypes))
            return damaged("a frame with unknown editor keys " + at(start));
        held.palette = flags & EdPalette;
        held.enemies = flags & EdEnemies;
        held.powerUps = flags & EdPowerUps;
        held.specials = flags & EdSpecials;
        held.paint = flags & EdPaint;
        held.clear = flags & EdClear;
        held.type = editorTypes[type];
    }
    // Tested before the frame is counted, so a run of exactly `longestReplayRun` frames is
    // accepted and one more is refused.
    if (runFrames_ == longestReplayRun)
        return damaged("run " + std::to_string(runs_) + " is longer than a day of play (" +
                       std::to_string(longestReplayRun) + " frames) " + at(start));
    frame_ = std::move(input);
    ++runFrames_;
    return Next::Frame;
}

// Reads one record and leaves its content in the members for the caller to fetch before the next
// call. `inRun_` and `runFrames_` follow the stream, so that records in the wrong order are
// refused.
ReplayReader::Next ReplayReader::next()
{
    if (!problem_.empty())
        return Next::Damaged;
    if (version_ == 0 && !header())
        return Next::Damaged;
    // Kept for the messages, which name the byte where the record began, not the one where reading
    // stopped.
    const std::uint64_t start = offset_;
    std::uint8_t tag = 0;
    if (!byte(tag))
        return Next::Finished;
    // A record cut off by the end of the file ends the reading: what came before stands.
    switch (tag) {
    case 'R': {
        // Only an 'E' record closes a run, so a second start before it is refused.
        if (inRun_)
            return damaged("a run begins " + at(start) + " before the last one ended");
        std::uint32_t level = 0, seed = 0;
        std::uint8_t difficulty = 0, flags = 0;
        if (!u32(level) || !byte(difficulty) || !byte(flags) || !u32(seed))
            return Next::Finished;
        // A flag bit without a meaning here is refused rather than ignored.
        if (difficulty > 2 || (flags & ~allRunFlags))
            return damaged("a run with difficulty " + std::to_string(difficulty) + " and flags " +
                           std::to_string(flags) + " " + at(start));
        start_ = ReplayRunStart{};
        start_.level = static_cast<std::int32_t>(level);
        start_.difficulty = difficulty;
        start_.creditsMode = flags & FlagCredits;
        start_.cheatsUsed = flags & FlagCheatsUsed;
        start_.cheatedThisLevel = flags & FlagCheatedThisLevel;
        start_.editorAvailable = flags & FlagEditor;
        start_.seed = seed;
        ++runs_;
        inRun_ = true;
        // The frame count and the last input start anew with each run, as they do in the recorder.
        runFrames_ = 0;
        frame_ = FrameInput{};
        return Next::RunStart;
    }
    case 'F':
        if (!inRun_)
            return damaged("a frame outside any run " + at(start));
        return readFrame(start);
    case 'H': {
        ReplayHash read{};
        if (!u32(read.frame) || !u64(read.hash))
            return Next::Finished;
        // The checksum comes before the test of the content, so that a changed byte is reported as
        // damage and not as a hash out of place.
        if (const std::optional<Next> stop = checksum(start))
            return *stop;
        // The number must equal the frames read so far: a hash that says 120 is accepted only
        // straight after the run's 120th frame.
        if (!inRun_ || read.frame != runFrames_ || read.frame == 0)
            return damaged("a hash for frame " + std::to_string(read.frame) + " out of place " + at(start));
        hash_ = read;
        return Next::Hash;
    }
    case 'E': {
        std::uint8_t outcome = 0;
        std::uint32_t frames = 0;
        std::uint64_t hash = 0;
        if (!byte(outcome) || !u32(frames) || !u64(hash))
            return Next::Finished;
        if (const std::optional<Next> stop = checksum(start))
            return *stop;
        // The outcome is tested against 1 to 3 before the cast below, so that `end_` holds no
        // other number.
        if (!inRun_ || frames != runFrames_ || outcome < 1 || outcome > 3)
            return damaged("a run end out of place " + at(start));
        end_ = static_cast<RunEnd>(outcome);
        endHash_ = hash;
        inRun_ = false;
        return Next::End;
    }
    default:
        return damaged("an unknown record " + at(start));
    }
}

namespace {

// Frames, hashes and ends go to the last run without a test that there is one, because next()
// gives them out only inside a run. A run cut off before its end is kept with the frames read up
// to there.
std::optional<ReplayFile> readAll(ReplayReader& reader, std::string& problem)
{
    ReplayFile file;
    for (;;) {
        switch (reader.next()) {
        case ReplayReader::Next::RunStart:
            file.runs.emplace_back().start = reader.runStart();
            break;
        case ReplayReader::Next::Frame:
            file.runs.back().frames.push_back(reader.frame());
            break;
        case ReplayReader::Next::Hash:
            file.runs.back().hashes.push_back(reader.hash());
            break;
        case ReplayReader::Next::End:
            file.runs.back().end = reader.end();
            file.runs.back().endHash = reader.endHash();
            break;
        case ReplayReader::Next::Damaged:
            problem = reader.problem();
            return std::nullopt;
        case ReplayReader::Next::Finished:
            // A header alone, or one followed by a start that was cut short, holds nothing to play
            // and is refused.
            if (file.runs.empty()) {
                problem = "no run in it";
                return std::nullopt;
            }
            return file;
        }
    }
}

}  // namespace

// The reader looks straight into `bytes`, which outlives it here, so the input is not copied.
std::optional<ReplayFile> parseReplay(const std::string& bytes, std::string& problem)
{
    ReplayReader reader;
    reader.openBytes(bytes);
    return readAll(reader, problem);
}

std::optional<ReplayFile> readReplay(const std::string& path, std::string& problem)
{
    ReplayReader reader;
    if (!reader.open(path, problem))
        return std::nullopt;
    return readAll(reader, problem);
}

// Applies the same tests as readReplay() but keeps no frames, so a long replay takes no more
// memory than the reader's buffer and its current record.
bool checkReplay(const std::string& path, std::string& problem)
{
    ReplayReader reader;
    if (!reader.open(path, problem))
        return false;
    for (;;) {
        switch (reader.next()) {
        case ReplayReader::Next::Damaged:
            problem = reader.problem();
            return false;
        case ReplayReader::Next::Finished:
            // No run was begun by the end of the file, the same refusal that readAll() gives.
            if (reader.runNumber() == 0) {
                problem = "no run in it";
                return false;
            }
            return true;
        default:
            break;
        }
    }
}
