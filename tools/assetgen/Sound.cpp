/*
 * Works on interleaved float samples held in memory: makes, mixes, levels, trims and reverberates
 * them, then writes them as WAV or Ogg. Sounds are changed in place, and mixing or reverb can
 * lengthen them. Levelling measures with loudnessDb and hands the difference to applyGain, while
 * db turns decibels into factors. Filters and noise sources produce one sample per call and carry
 * history between calls, so a filter must not be shared between channels. Sound from other
 * programs comes in, and Ogg goes out, through shell pipes; failures there are thrown as
 * runtime_error.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

constexpr double pi = 3.14159265358979323846;

}  // namespace

// Amplitude, not power, hence the 20: 20 dB gives a factor of 10, and -6 dB about 0.5.
double db(double decibels) { return std::pow(10.0, decibels / 20.0); }

Sound silence(double seconds, int channels)
{
    Sound sound;
    sound.channels = channels;
    // Rounding up counts whole frames before multiplying by channels, so the buffer never ends
    // mid-frame. Zero seconds gives an empty sound, which mixInto can grow.
    sound.data.assign(static_cast<std::size_t>(std::ceil(seconds * sampleRate)) * channels, 0.0f);
    return sound;
}

void mixInto(Sound& into, const Sound& source, double atSeconds, double gain, double pan)
{
    // Negative times start at frame 0. Frames are added one for one without resampling, so both
    // sounds need the same rate.
    const std::size_t start = static_cast<std::size_t>(std::max(0.0, atSeconds) * into.rate);
    const std::size_t needed = start + source.frames();
    if (into.frames() < needed)
        into.data.resize(needed * into.channels, 0.0f);
    // Equal-power pan scaled to leave the centre at unity: pan 0 gives 1.0 on both sides, pan -1
    // gives 1.414 left and 0 right. The squares of the two gains add up to 2 at each position.
    const double left = into.channels == 2 ? std::cos((pan + 1) * pi / 4) * std::sqrt(2.0) : 1.0;
    const double right = into.channels == 2 ? std::sin((pan + 1) * pi / 4) * std::sqrt(2.0) : 1.0;
    for (std::size_t i = 0; i < source.frames(); ++i) {
        if (source.channels == into.channels) {
            for (int c = 0; c < into.channels; ++c)
                into.at(start + i, c) += static_cast<float>(source.at(i, c) * gain);
        } else if (source.channels == 1) {
            const double v = source.at(i) * gain;
            into.at(start + i, 0) += static_cast<float>(v * left);
            if (into.channels == 2)
                into.at(start + i, 1) += static_cast<float>(v * right);
        } else {
            // Stereo into mono averages the two channels; pan has no effect here.
            const double v = 0.5 * (source.at(i, 0) + source.at(i, 1)) * gain;
            into.at(start + i, 0) += static_cast<float>(v);
        }
    }
}

double loudnessDb(const Sound& sound)
{
    const std::size_t window = static_cast<std::size_t>(0.3 * sound.rate);
    const std::size_t hop = window / 4;
    const std::size_t frames = sound.frames();
    double best = 0;
    // Windows overlap by three quarters, so a loud passage falling across one window's edge is
    // caught by another. The start == 0 test lets a sound shorter than one window be measured
    // once.
    for (std::size_t start = 0; start == 0 || start + window <= frames; start += hop) {
        const std::size_t end = std::min(frames, start + window);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i)
            for (int c = 0; c < sound.channels; ++c)
                sum += double(sound.at(i, c)) * sound.at(i, c);
        // A short sound is measured against the full window, so a click does not count as loud.
        best = std::max(best, sum / (double(window) * sound.channels));
        if (end == frames)
            break;
    }
    // The best value is a mean square, a power, so the factor is 10 rather than 20. For silence or
    // an empty sound, -200 stands in for the logarithm of zero.
    return best > 0 ? 10 * std::log10(best) : -200;
}

double peakDb(const Sound& sound)
{
    float peak = 0;
    for (float v : sound.data)
        peak = std::max(peak, std::fabs(v));
    return peak > 0 ? 20 * std::log10(peak) : -200;
}

void normalise(Sound& sound, double targetDb, double ceilingDb)
{
    const double current = loudnessDb(sound);
    // Catches the -200 of silence, which would otherwise ask for a gain of well over 100 dB.
    if (current < -150)
        return;
    // The gain comes from the level before limiting, so a sound with squeezed peaks ends somewhat
    // under the target.
    applyGain(sound, targetDb - current, ceilingDb);
}

void applyGain(Sound& sound, double gainDb, double ceilingDb)
{
    const double gain = db(gainDb);
    const double ceiling = db(ceilingDb);
    // Soft knee from 70 % of the ceiling, so the loud ones are squeezed, never clipped.
    const double knee = ceiling * 0.7;
    for (float& v : sound.data) {
        double x = v * gain;
        const double a = std::fabs(x);
        if (a > knee) {
            // The excess over the knee is bent by tanh into the room left below the ceiling. With
            // a ceiling of 1.0 the knee is 0.7, and a scaled sample of 1.0 gives 0.7 + 0.3 *
            // tanh(1), about 0.93. The curve leaves the knee with slope 1, so there is no kink.
            const double over = (a - knee) / (ceiling - knee);
            x = std::copysign(knee + (ceiling - knee) * std::tanh(over), x);
        }
        v = static_cast<float>(x);
    }
}

void fadeEdges(Sound& sound, double inSeconds, double outSeconds)
{
    const std::size_t frames = sound.frames();
    const std::size_t in = std::min(frames, static_cast<std::size_t>(inSeconds * sound.rate));
    const std::size_t out = std::min(frames, static_cast<std::size_t>(outSeconds * sound.rate));
    // The first frame is multiplied by 0, as is the last one in the loop below. A zero-length fade
    // skips its loop and so never divides by zero. On a short sound the fades can overlap, and
    // both factors then apply.
    for (std::size_t i = 0; i < in; ++i)
        for (int c = 0; c < sound.channels; ++c)
            sound.at(i, c) *= static_cast<float>(double(i) / in);
    for (std::size_t i = 0; i < out; ++i)
        for (int c = 0; c < sound.channels; ++c)
            sound.at(frames - 1 - i, c) *= static_cast<float>(double(i) / out);
}

void trimSilence(Sound& sound, double thresholdDb, double keepSeconds)
{
    const double threshold = db(thresholdDb);
    const std::size_t frames = sound.frames();
    std::size_t first = frames, last = 0;
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < sound.channels; ++c)
            if (std::fabs(sound.at(i, c)) > threshold) {
                first = std::min(first, i);
                last = std::max(last, i);
            }
    // Nothing rose above the threshold, so the sound stays as it is rather than becoming empty.
    if (first >= frames)
        return;
    const std::size_t keep = static_cast<std::size_t>(keepSeconds * sound.rate);
    // Frame numbers are unsigned, so the comparison must come before the subtraction to avoid
    // wrapping below zero.
    first = first > keep ? first - keep : 0;
    last = std::min(frames - 1, last + keep);
    std::vector<float> kept(sound.data.begin() + first * sound.channels,
                            sound.data.begin() + (last + 1) * sound.channels);
    sound.data = std::move(kept);
}

std::string shellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
        // added and a new one opened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

void run(const std::string& command)
{
    const int status = std::system(command.c_str());
    if (status != 0)
        throw std::runtime_error("command failed (" + std::to_string(status) + "): " + command);
}

Sound readCommand(const std::string& command, int channels)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run: " + command);
    // The rate keeps its default, so the command must deliver samples at sampleRate, interleaved
    // for the given channel count.
    Sound sound;
    sound.channels = channels;
    float buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, sizeof(float), 4096, pipe)) > 0)
        sound.data.insert(sound.data.end(), buffer, buffer + got);
    if (pclose(pipe) != 0)
        throw std::runtime_error("command failed: " + command);
    if (sound.data.empty())
        throw std::runtime_error("command gave no sound: " + command);
    // Drops an incomplete last frame: 5 samples in stereo are 2 frames, so 4 samples stay.
    sound.data.resize(sound.frames() * channels);
    return sound;
}

void writeOgg(const Sound& sound, const std::filesystem::path& path)
{
    // -R: sox's fixed random seed, so the stream serial number and dither never change.
    const std::string command = "sox -R -q -t f32 -r " + std::to_string(sound.rate) + " -c " +
                                std::to_string(sound.channels) + " - -t ogg -C 5 " + shellQuote(path.string());
    FILE* pipe = popen(command.c_str(), "w");
    if (!pipe)
        throw std::runtime_error("cannot run: " + command);
    std::vector<float> clipped(sound.data.size());
    std::transform(sound.data.begin(), sound.data.end(), clipped.begin(),
                   [](float v) { return std::clamp(v, -1.0f, 1.0f); });
    const std::size_t written = std::fwrite(clipped.data(), sizeof(float), clipped.size(), pipe);
    // The pipe is closed before either result is checked, so a short write does not leave it open.
    // Closing also waits for sox to finish the file.
    const int status = pclose(pipe);
    if (written != clipped.size() || status != 0)
        throw std::runtime_error("cannot encode " + path.string());
}

void writeWav(const Sound& sound, const std::filesystem::path& path)
{
    std::ofstream file(path, std::ios::binary);
    // Values go out in the machine's own byte order, which is what WAV expects on a little-endian
    // host.
    auto put32 = [&](std::uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(sound.data.size() * 2);
    file.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the samples. One
    // second of mono at 44100 has 88200 sample bytes, so this is 88236.
    put32(36 + bytes);
    file.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(sound.channels));
    put32(static_cast<std::uint32_t>(sound.rate));
    put32(static_cast<std::uint32_t>(sound.rate * sound.channels * 2));
    put16(static_cast<std::uint16_t>(sound.channels * 2));
    put16(16);
    file.write("data", 4);
    put32(bytes);
    for (float v : sound.data) {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0));
        put16(static_cast<std::uint16_t>(s));
    }
    // Stream errors stick, so this one check also covers a failed open and the earlier writes.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

Biquad Biquad::lowPass(double cutoff, double q)
{
    Biquad f;
    f.setLowPass(cutoff, q);
    return f;
}

void Biquad::setLowPass(double cutoff, double q)
{
    // Keeps the angle w strictly between 0 and pi, so its sine stays positive. The upper limit is
    // 19845 Hz, taken from sampleRate and not from any sound's own rate.
    cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
    const double w = 2 * pi * cutoff / sampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    // Only coefficients change, not the past samples, so the cutoff can be swept while the filter
    // runs. Dividing by a0 lets process skip that term; a constant input passes with gain 1.
    b0 = (1 - c) / 2 / a0;
    b1 = (1 - c) / a0;
    b2 = (1 - c) / 2 / a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
}

Biquad Biquad::highPass(double cutoff, double q)
{
    Biquad f;
    cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
    const double w = 2 * pi * cutoff / sampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    // The feed-forward terms sum to zero, so a constant offset is removed.
    f.b0 = (1 + c) / 2 / a0;
    f.b1 = -(1 + c) / a0;
    f.b2 = (1 + c) / 2 / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::bandPass(double centre, double q)
{
    Biquad f;
    f.setBandPass(centre, q);
    return f;
}

void Biquad::setBandPass(double centre, double q)
{
    centre = std::clamp(centre, 10.0, sampleRate * 0.45);
    const double w = 2 * pi * centre / sampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    // Scaled so that the centre frequency passes with gain 1 whatever q is.
    b0 = alpha / a0;
    b1 = 0;
    b2 = -alpha / a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
}

Biquad Biquad::peak(double centre, double q, double gainDb)
{
    Biquad f;
    // A is the square root of the wanted gain, because boosting the numerator and cutting the
    // denominator each contribute it once. At 0 dB, A is 1 and the input passes unchanged.
    const double A = std::pow(10.0, gainDb / 40);
    const double w = 2 * pi * std::clamp(centre, 10.0, sampleRate * 0.45) / sampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha / A;
    f.b0 = (1 + alpha * A) / a0;
    f.b1 = -2 * c / a0;
    f.b2 = (1 - alpha * A) / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha / A) / a0;
    return f;
}

double Biquad::process(double x)
{
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must be saved before the newer one overwrites it.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

double Noise::white()
{
    // Xorshift generator: the same seed repeats the same sequence. State must be nonzero, since
    // zero only maps to itself.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1.0;
}

double Noise::pink()
{
    const double w = white();
    // Three smoothed copies of one white sample, from slow to fast, add up to a spectrum falling
    // towards high frequencies. Each call advances the same state as white does.
    b0_ = 0.99765 * b0_ + w * 0.0990460;
    b1_ = 0.96300 * b1_ + w * 0.2965164;
    b2_ = 0.57000 * b2_ + w * 1.0526913;
    return (b0_ + b1_ + b2_ + w * 0.1848) * 0.25;
}

// Dividing by tanh(amount) keeps an input of 1 at 1; with amount 2, 0.5 rises to about 0.79. The
// amount must not be zero.
double drive(double x, double amount) { return std::tanh(x * amount) / std::tanh(amount); }

namespace {

struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    // Gain per trip round the buffer. For a 1 s decay, 1116 frames (25.3 ms) need about 0.84,
    // reaching -60 dB after some 40 trips. Neither this nor damp has a default, so both must be
    // set before process.
    double feedback;
    double damp;
    double store = 0;
    double process(double x)
    {
        const double out = buffer[index];
        // Smoothing the signal that is fed back makes high frequencies die away faster than low
        // ones.
        store = out * (1 - damp) + store * damp;
        buffer[index] = static_cast<float>(x + store * feedback);
        index = (index + 1) % buffer.size();
        return out;
    }
};

struct AllPass {
    std::vector<float> buffer;
    std::size_t index = 0;
    double process(double x)
    {
        const double delayed = buffer[index];
        // One impulse comes out as -1, then 1, 0.5, 0.25 and so on, a buffer length apart, which
        // thickens the comb echoes.
        const double out = -x + delayed;
        buffer[index] = static_cast<float>(x + delayed * 0.5);
        index = (index + 1) % buffer.size();
        return out;
    }
};

}  // namespace

void reverb(Sound& sound, double roomSeconds, double decay, double wet, std::uint32_t seed)
{
    static const int combTunings[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allPassTunings[] = {556, 441, 341, 225};
    const double scale = roomSeconds / 0.035;
    // Room for the echoes to ring out; at 60 dB per decay time, one and a half times that is a
    // nominal 90 dB fall.
    const std::size_t tail = static_cast<std::size_t>(decay * 1.5 * sound.rate);
    const std::size_t frames = sound.frames();
    sound.data.resize((frames + tail) * sound.channels, 0.0f);
    for (int c = 0; c < sound.channels; ++c) {
        std::vector<Comb> combs;
        for (int t : combTunings) {
            Comb comb;
            // A roomSeconds of 0.035 keeps the listed lengths, and 0.07 doubles them. The channel
            // offset makes left and right echo differently, the seed adds 0 to 6 frames, and the
            // minimum of 8 keeps the buffer from being empty.
            const std::size_t n = std::max<std::size_t>(8, static_cast<std::size_t>((t + 23 * c + seed % 7) * scale));
            comb.buffer.assign(n, 0.0f);
            // Feedback from the wanted decay time (to -60 dB).
            comb.feedback = std::pow(10.0, -3.0 * (double(n) / sound.rate) / std::max(0.05, decay));
            comb.damp = 0.3;
            combs.push_back(std::move(comb));
        }
        std::vector<AllPass> passes;
        for (int t : allPassTunings) {
            AllPass pass;
            pass.buffer.assign(static_cast<std::size_t>(t + 23 * c), 0.0f);
            passes.push_back(std::move(pass));
        }
        for (std::size_t i = 0; i < frames + tail; ++i) {
            // Read before the same slot is overwritten below, so the combs are fed only dry sound,
            // and silence during the tail.
            const double x = i < frames ? sound.at(i, c) : 0.0;
            double sum = 0;
            for (Comb& comb : combs)
                sum += comb.process(x * 0.015);
            for (AllPass& pass : passes)
                sum = pass.process(sum);
            sound.at(i, c) = static_cast<float>(x + sum * wet * 4);
        }
    }
}
