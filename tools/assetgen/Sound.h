// Sample buffers, the synthesis building blocks of effects and music, and the way out to
// Ogg Vorbis (through sox, with its fixed random seed so the bytes never change) or WAV.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr int sampleRate = 44100;

struct Sound {
    int rate = sampleRate;
    int channels = 1;
    std::vector<float> data;  // interleaved

    std::size_t frames() const { return data.size() / channels; }
    double seconds() const { return double(frames()) / rate; }
    float& at(std::size_t frame, int channel = 0) { return data[frame * channels + channel]; }
    float at(std::size_t frame, int channel = 0) const { return data[frame * channels + channel]; }
};

Sound silence(double seconds, int channels = 1);

// Mixes `source` into `into` starting at `atSeconds`, scaled by gain; a mono source goes
// to every channel (with pan -1..1 on stereo).
void mixInto(Sound& into, const Sound& source, double atSeconds, double gain = 1.0, double pan = 0.0);

// Loudness: the RMS of the loudest 300 ms, in dBFS.
double loudnessDb(const Sound& sound);
double peakDb(const Sound& sound);
// Brings the loudest 300 ms to `targetDb` and softly limits peaks below `ceilingDb`.
void normalise(Sound& sound, double targetDb, double ceilingDb = -0.5);
// Scales by `gainDb`, softly limiting peaks below `ceilingDb`.
void applyGain(Sound& sound, double gainDb, double ceilingDb);
void fadeEdges(Sound& sound, double inSeconds, double outSeconds);
void trimSilence(Sound& sound, double thresholdDb = -50, double keepSeconds = 0.02);

void writeOgg(const Sound& sound, const std::filesystem::path& path);
void writeWav(const Sound& sound, const std::filesystem::path& path);

// Runs a shell command; throws with the command in the message on failure.
void run(const std::string& command);
// Runs a command that writes raw 32-bit float samples to standard output.
Sound readCommand(const std::string& command, int channels = 1);
std::string shellQuote(const std::string& text);

// Building blocks.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad lowPass(double cutoff, double q = 0.707);
    static Biquad highPass(double cutoff, double q = 0.707);
    static Biquad bandPass(double centre, double q);
    static Biquad peak(double centre, double q, double gainDb);
    void setLowPass(double cutoff, double q = 0.707);
    void setBandPass(double centre, double q);
    double process(double x);
};

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761U + 12345U) {}
    double white();  // -1..1
    double pink();

private:
    std::uint32_t state_;
    double b0_ = 0, b1_ = 0, b2_ = 0;
};

// Schroeder-style reverb for a mono or stereo buffer, wet added in place.
void reverb(Sound& sound, double roomSeconds, double decay, double wet, std::uint32_t seed = 1);
// A soft saturating curve.
double drive(double x, double amount);
double db(double decibels);
