// The two level tracks: a small pattern sequencer over synthesised drums, bass, doubled
// distorted guitars, a lead and a pad. Each track is a whole number of bars; whatever still
// rings past the last bar is folded back onto the first, so the loop has no seam.

#include "Loudness.h"
#include "Noise.h"
#include "Recipe.h"
#include "Sound.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
// Oscillator phases below are counted in cycles, so a sine takes tau * phase and a saw takes the
// fraction of the phase.
constexpr double tau = 2 * pi;

// Equal temperament around note 69 at 440 Hz: note 40 gives 440 * 2^(-29/12), about 82.4 Hz.
// Fractional notes work too, and the lead's vibrato relies on that.
double hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Rises in a straight line to 1 over `attack` seconds, then falls exponentially. `decay` is a time
// constant, not a length: the level is about 0.37 after one decay and never quite reaches 0, so
// the caller's `seconds` decides where the voice stops.
double env(double t, double attack, double decay)
{
    if (t < 0)
        return 0;
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Adds a mono voice rendered by `sample(t)` for `seconds` at `start`, panned.
void place(Sound& mix, double start, double seconds, double pan, double gain, const std::function<double(double)>& sample)
{
    // `start` must not be negative, because it is cast to an unsigned frame index.
    const std::size_t first = static_cast<std::size_t>(start * sampleRate);
    const std::size_t count = static_cast<std::size_t>(seconds * sampleRate);
    // The mix grows to fit the latest voice and voices are summed into it, so parts can be laid
    // down in any order of time. The factor 2 is the channel count: the mix has to be stereo.
    if (mix.frames() < first + count)
        mix.data.resize((first + count) * 2, 0.0f);
    // Equal-power panning: the squares of the two gains add up to 2 * gain² at any pan from -1 to
    // 1. In the centre both sides get exactly `gain`; at -1 the left gets 1.41 * gain and the
    // right nothing.
    const double left = std::cos((pan + 1) * pi / 4) * std::sqrt(2.0) * gain;
    const double right = std::sin((pan + 1) * pi / 4) * std::sqrt(2.0) * gain;
    for (std::size_t i = 0; i < count; ++i) {
        // Called once per frame, in order from t = 0. The voices depend on this, since their
        // oscillators and filters move on by one sample per call.
        const double v = sample(double(i) / sampleRate);
        mix.at(first + i, 0) += static_cast<float>(v * left);
        mix.at(first + i, 1) += static_cast<float>(v * right);
    }
}

// A track in the making: each instrument method renders one note or hit through place() into the
// shared mix, at a time in seconds from the start of the track. Velocity scales the gain alone,
// not the timbre. Once the parts are laid down, finish() turns the mix into the loop.
struct Band {
    Sound mix = silence(0.0, 2);
    // Taken and advanced by every snare, hat and crash, so no two of them in a track share a seed.
    // Adding or moving one of these hits changes the seeds of those called after it.
    std::uint32_t seed = 1;

    void kick(double at, double velocity = 1.0)
    {
        place(mix, at, 0.45, 0, 0.9 * velocity, [phase = 0.0](double t) mutable {
            // The pitch drops from 155 Hz towards 45 Hz, reaching about 85 Hz after 30 ms. As the
            // frequency changes, the phase is summed sample by sample; multiplying the current
            // frequency by t would give a different sweep.
            phase += (45 + 110 * std::exp(-t / 0.03)) / sampleRate;
            // The beater's click rises over a third of a millisecond: a kick on the loop's
            // first sample must not jump out of silence.
            const double click = t < 0.0003 ? t / 0.0003 : std::max(0.0, 1 - (t - 0.0003) / 0.002);
            return std::sin(tau * phase) * env(t, 0.001, 0.16) + click * 0.4;
        });
    }
    void snare(double at, double velocity = 1.0, double pan = 0.0)
    {
        Noise noise(seed++);
        Biquad body = Biquad::bandPass(1800, 0.7);
        // The noise and the filter are captured by value and the lambda is mutable, so each hit
        // runs on its own copies, which outlast this call's locals for as long as place() needs
        // them.
        place(mix, at, 0.4, pan, 0.55 * velocity, [noise, body](double t) mutable {
            return body.process(noise.white()) * 2.2 * env(t, 0.001, 0.09) + std::sin(tau * 190 * t) * env(t, 0.001, 0.05);
        });
    }
    void hat(double at, double velocity = 1.0, bool open = false)
    {
        Noise noise(seed++);
        Biquad high = Biquad::highPass(7500, 0.8);
        // The open hat differs in ring alone: a 120 ms decay given 0.4 s of room, against 25 ms in
        // 0.08 s.
        place(mix, at, open ? 0.4 : 0.08, 0.35, 0.22 * velocity, [noise, high, open](double t) mutable {
            return high.process(noise.white()) * env(t, 0.0005, open ? 0.12 : 0.025);
        });
    }
    void crash(double at, double velocity = 1.0, double pan = -0.4)
    {
        Noise noise(seed++);
        Biquad high = Biquad::highPass(4500, 0.6);
        place(mix, at, 2.5, pan, 0.3 * velocity, [noise, high](double t) mutable {
            return high.process(noise.white()) * env(t, 0.002, 0.7);
        });
    }
    void tom(double at, double midi, double velocity = 1.0, double pan = 0.0)
    {
        place(mix, at, 0.6, pan, 0.6 * velocity, [phase = 0.0, f = hz(midi)](double t) mutable {
            // Starts at 1.6 times the note and settles onto it with a 40 ms time constant.
            phase += f * (1 + 0.6 * std::exp(-t / 0.04)) / sampleRate;
            return std::sin(tau * phase) * env(t, 0.002, 0.2);
        });
    }
    void bass(double at, double seconds, double midi, double velocity = 1.0)
    {
        Biquad tone = Biquad::lowPass(700, 1.0);
        // The extra 0.05 s is room for the release: five time constants of 10 ms bring the gate
        // below 1% before the voice is cut. Shortening it would make the note end in a click.
        place(mix, at, seconds + 0.05, 0, 0.45 * velocity, [phase = 0.0, f = hz(midi), tone, seconds](double t) mutable {
            phase += f / sampleRate;
            const double saw = 2 * std::fmod(phase, 1.0) - 1;
            const double gate = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.01);
            return drive(tone.process(saw), 2.0) * gate * env(t, 0.004, 2.0);
        });
    }
    // One take of a power chord; two takes panned apart make the wall of guitars.
    void guitarTake(double at, double seconds, double root, bool muted, double pan, std::uint32_t take, double velocity)
    {
        Biquad cabinet = Biquad::lowPass(muted ? 1400 : 3200, 1.1);
        Biquad low = Biquad::highPass(70, 0.7);
        // Each note is a pair of saws spread either side of its pitch, by 0.35% in take 1 and
        // 0.28% in take 2. At 82.4 Hz the pairs beat about 0.58 and 0.46 times a second, so the
        // two takes keep drifting against each other.
        const double detune = take % 2 ? 0.0035 : -0.0028;
        const double ring = muted ? 0.06 : seconds;
        // Six running phases, two for each of root, fifth and octave; p[n * 2 + d] below must stay
        // in step with the size given here.
        place(mix, at, seconds + 0.08, pan, 0.33 * velocity,
              [p = std::vector<double>(6, 0.0), notes = std::vector<double>{hz(root), hz(root + 7), hz(root + 12)}, detune,
               cabinet, low, ring, seconds](double t) mutable {
                  double v = 0;
                  for (int n = 0; n < 3; ++n)
                      for (int d = 0; d < 2; ++d) {
                          double& phase = p[n * 2 + d];
                          phase += notes[n] * (1 + (d ? detune : -detune)) / sampleRate;
                          v += 2 * std::fmod(phase, 1.0) - 1;
                      }
                  const double gate = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.015);
                  // The envelope comes before the drive and the gate after it: the decay changes
                  // how hard the note pushes the distortion, while the release fades the finished
                  // tone. A muted note decays with 0.06 * 1.5 + 0.03 = 0.12 s.
                  v = drive(v * 0.5 * env(t, 0.003, ring * 1.5 + 0.03), 9) * gate;
                  return cabinet.process(low.process(v));
              });
    }
    void guitar(double at, double seconds, double root, bool muted, double velocity = 1.0)
    {
        guitarTake(at, seconds, root, muted, -0.75, 1, velocity);
        // The second take starts 4 ms late on the other side, so left and right differ in timing
        // as well as in tuning.
        guitarTake(at + 0.004, seconds, root, muted, 0.75, 2, velocity);
    }
    void lead(double at, double seconds, double midi, double velocity = 1.0)
    {
        Biquad tone = Biquad::lowPass(2400, 1.3);
        place(mix, at, seconds + 0.3, 0.15, 0.2 * velocity, [phase = 0.0, midi, tone, seconds](double t) mutable {
            // After 150 ms the pitch swings a quarter of a semitone each way, 5.5 times a second.
            // Because the phase is accumulated, switching the vibrato on bends the pitch without a
            // jump in the waveform.
            const double vibrato = t > 0.15 ? 0.25 * std::sin(tau * 5.5 * t) : 0.0;
            phase += hz(midi + vibrato) / sampleRate;
            const double saw = 2 * std::fmod(phase, 1.0) - 1;
            const double square = std::fmod(phase, 1.0) < 0.5 ? 1 : -1;
            const double gate = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.08);
            return drive(tone.process(saw * 0.7 + square * 0.3) * env(t, 0.01, 3.0), 3) * gate;
        });
    }
    void pad(double at, double seconds, const std::vector<double>& chord, double velocity = 1.0)
    {
        for (std::size_t n = 0; n < chord.size(); ++n)
            for (int side = 0; side < 2; ++side) {
                // Each chord note sounds twice, once per side, with its own filter and a detune of
                // 0.4% down on the left and up on the right.
                Biquad tone = Biquad::lowPass(900, 0.8);
                const double midi = chord[n];
                place(mix, at, seconds + 0.8, side ? 0.8 : -0.8, 0.09 * velocity,
                      [phase = 0.0, f = hz(midi), tone, seconds, side](double t) mutable {
                          phase += f * (1 + (side ? 0.004 : -0.004)) / sampleRate;
                          const double saw = 2 * std::fmod(phase, 1.0) - 1;
                          // The 0.6 s swell overlaps the release of a pad that ended as this one
                          // starts, so chords in neighbouring bars melt into each other.
                          const double swell = std::min(1.0, t / 0.6) * (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.3));
                          return tone.process(saw) * swell;
                      });
            }
    }
    void bell(double at, double midi, double velocity = 1.0)
    {
        const double partials[] = {0.5, 1.0, 1.19, 1.56, 2.0, 2.74, 3.76};
        const double decays[] = {4.0, 3.0, 2.2, 1.8, 1.4, 1.0, 0.7};
        // The pitch is fixed, so each partial is computed straight from t and the lambda keeps no
        // state. Partials and decays are parallel arrays of seven; higher partials start quieter
        // and, like a struck bell's, die sooner.
        place(mix, at, 5.0, -0.2, 0.12 * velocity, [f = hz(midi), partials, decays](double t) {
            double v = 0;
            for (int k = 0; k < 7; ++k)
                v += std::sin(tau * f * partials[k] * t) * env(t, 0.002, decays[k]) / (1 + k * 0.3);
            return v;
        });
    }
};

// Folds what rings past the loop end back onto its start.
Sound finish(Band& band, double loopSeconds)
{
    // Comes before the fold so that any reverb past the loop end is wrapped with the rest. It
    // works on the band's own mix, so calling finish() twice on one band would apply it twice.
    reverb(band.mix, 0.045, 1.2, 0.12, 3);
    const std::size_t loop = static_cast<std::size_t>(loopSeconds * sampleRate);
    // A mix shorter than the loop is padded with silence, so the result is exactly `loop` frames
    // either way.
    Sound out = band.mix;
    if (out.frames() < loop)
        out.data.resize(loop * 2, 0.0f);
    // In a 64 s loop, a frame at 64.5 s is added at 0.5 s. The modulo also handles a tail longer
    // than the loop itself, which then wraps more than once. The loop must not be empty.
    for (std::size_t i = loop; i < out.frames(); ++i)
        for (int c = 0; c < 2; ++c)
            out.at(i % loop, c) += out.at(i, c);
    out.data.resize(loop * 2);
    // Levelled last, because the fold adds energy to the start and both loudness and peaks have to
    // be measured on what is really played.
    levelTo(out, musicLoudness);
    return out;
}

// "Rocks": E minor, 150 beats a minute, 40 bars.
Sound rocks()
{
    Band band;
    // A step is a sixteenth note: 0.1 s here, 16 to a bar of 1.6 s.
    const double beat = 60.0 / 150, step = beat / 4, bar = beat * 4;
    // One guitar note of a riff: `step` is its place in the bar from 0 to 15, `root` a MIDI note
    // and `length` a count of steps.
    struct Hit {
        int step, root, length;
        bool muted;
    };
    const std::vector<Hit> riffA1 = {{0, 40, 1, true}, {2, 40, 1, true}, {3, 40, 1, true}, {4, 40, 1, true},
                                     {6, 40, 1, true}, {7, 40, 1, true}, {8, 40, 1, true}, {10, 40, 1, true},
                                     {12, 43, 2, false}, {14, 45, 2, false}};
    // Same as riffA1 up to step 10, with a different ending; the sections alternate the two bar by
    // bar.
    const std::vector<Hit> riffA2 = {{0, 40, 1, true}, {2, 40, 1, true}, {3, 40, 1, true}, {4, 40, 1, true},
                                     {6, 40, 1, true}, {7, 40, 1, true}, {8, 40, 1, true}, {10, 40, 1, true},
                                     {12, 46, 1, false}, {13, 45, 1, false}, {14, 43, 2, false}};
    // One row per bar and one root per half bar. The melody below also has a row per bar, with one
    // note per beat, so its eight bars span two rounds of these chords.
    const int chorusRoots[4][2] = {{40, 36}, {43, 38}, {40, 36}, {45, 47}};
    const int melody[8][4] = {{76, 74, 71, 74}, {79, 78, 74, 71}, {76, 74, 71, 69}, {71, 74, 76, 76},
                              {79, 81, 79, 76}, {74, 76, 74, 71}, {76, 74, 71, 69}, {71, 69, 67, 64}};
    // `drums` switches the kick alone and `snare` the backbeat; the hats play regardless, which is
    // why the intro can pass false for both.
    auto riffBar = [&](double t, const std::vector<Hit>& riff, bool drums, bool snare) {
        for (const Hit& h : riff) {
            band.guitar(t + h.step * step, h.length * step * 0.95, h.root, h.muted);
            band.bass(t + h.step * step, h.length * step * 0.9, h.root - 12);
            // The kick doubles the muted chugs and any open note that falls on a beat: in riffA1
            // the open note at step 12 gets one and that at step 14 doesn't.
            if (drums && (h.muted || h.step % 4 == 0))
                band.kick(t + h.step * step, 0.9);
        }
        for (int s = 0; s < 16; s += 2)
            band.hat(t + s * step, s % 4 ? 0.7 : 1.0);
        if (snare) {
            band.snare(t + 4 * step);
            band.snare(t + 12 * step);
        }
    };
    auto chorusBar = [&](double t, int index, bool withLead) {
        for (int half = 0; half < 2; ++half) {
            const int root = chorusRoots[index % 4][half];
            band.guitar(t + half * 8 * step, 8 * step * 0.97, root, false);
            band.bass(t + half * 8 * step, 8 * step * 0.95, root - 12);
        }
        band.kick(t);
        band.kick(t + 8 * step);
        band.kick(t + 10 * step, 0.7);
        band.snare(t + 4 * step);
        band.snare(t + 12 * step);
        for (int s = 0; s < 16; s += 2)
            band.hat(t + s * step, 0.8, s == 14);
        if (index % 4 == 0)
            band.crash(t);
        if (withLead)
            for (int n = 0; n < 4; ++n)
                band.lead(t + n * 4 * step, 4 * step * 0.92, melody[index % 8][n]);
    };
    // The running bar number of the whole track. Each section moves it on, and finish() gets its
    // final value, so adding or removing bars changes the loop length by itself.
    int b = 0;
    for (int i = 0; i < 4; ++i, ++b) {  // intro: guitars and hats, a fill into the verse
        riffBar(b * bar, i % 2 ? riffA2 : riffA1, false, false);
        if (i == 3)
            for (int s = 8; s < 16; s += 2)
                band.tom(b * bar + s * step, 50 - s, 0.9, (s - 12) * 0.15);
    }
    band.crash(b * bar);
    for (int i = 0; i < 8; ++i, ++b)
        riffBar(b * bar, i % 2 ? riffA2 : riffA1, true, true);
    for (int i = 0; i < 8; ++i, ++b)
        chorusBar(b * bar, i, true);
    for (int i = 0; i < 4; ++i, ++b) {  // half-time breakdown
        const double t = b * bar;
        band.guitar(t, 3 * step, 40, false);
        band.guitar(t + 6 * step, 2 * step, 40, true);
        band.guitar(t + 8 * step, 3 * step, i % 2 ? 41 : 40, false);
        band.guitar(t + 14 * step, 2 * step, 40, true);
        band.bass(t, 14 * step, 28);
        band.kick(t);
        band.kick(t + 6 * step, 0.8);
        // One snare in mid-bar instead of two on beats 2 and 4 is what halves the felt tempo; the
        // step length stays the same.
        band.snare(t + 8 * step, 1.1);
        band.crash(t, 0.7, i % 2 ? 0.4 : -0.4);
    }
    band.crash(b * bar);
    for (int i = 0; i < 8; ++i, ++b) {
        riffBar(b * bar, i % 2 ? riffA2 : riffA1, true, true);
        if (i >= 4)
            band.lead(b * bar, bar * 0.95, i % 2 ? 83 : 79, 0.8);
    }
    for (int i = 0; i < 8; ++i, ++b)
        chorusBar(b * bar, i + 4, i < 6);
    return finish(band, b * bar);
}

// "Two": D minor, 100 beats a minute, 28 bars of doom with a bell and an organ.
Sound two()
{
    Band band;
    // A step is 0.15 s and a bar 2.4 s, so the 28 bars make a loop of 67.2 s.
    const double beat = 60.0 / 100, step = beat / 4, bar = beat * 4;
    const std::vector<std::vector<double>> chords = {{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}};
    const int riffRoots[4] = {38, 41, 40, 34};
    const int melody[8][2] = {{69, 67}, {65, 62}, {67, 65}, {64, 61}, {69, 70}, {72, 69}, {67, 65}, {64, 62}};
    int b = 0;
    auto doomBar = [&](double t, int i, bool lead) {
        const int root = riffRoots[i % 4];
        band.guitar(t, 6 * step, root, false);
        band.guitar(t + 6 * step, 2 * step, root, true);
        // Odd bars move up a semitone for their second half, against a bass that holds the bar's
        // root for 15 steps.
        band.guitar(t + 8 * step, 6 * step, root + (i % 2 ? 1 : 0), false);
        band.guitar(t + 14 * step, 1 * step, root, true);
        band.guitar(t + 15 * step, 1 * step, root, true);
        band.bass(t, 15 * step, root - 12);
        band.kick(t);
        band.kick(t + 14 * step, 0.7);
        band.snare(t + 8 * step, 1.2);
        for (int s = 0; s < 16; s += 4)
            band.hat(t + s * step, 0.7, s == 12);
        if (lead)
            for (int n = 0; n < 2; ++n)
                band.lead(t + n * 8 * step, 8 * step * 0.9, melody[i % 8][n], 0.9);
    };
    // A slow heartbeat under the organ and the bell, so the quiet parts still pull forward.
    auto heartbeat = [&](double t) {
        // Kicks in pairs on beats 1 and 3, the softer one 0.22 s after the first: 0, 0.22, 1.2 and
        // 1.42 s into the bar.
        for (int beatIndex = 0; beatIndex < 4; beatIndex += 2) {
            band.kick(t + beatIndex * beat, 0.8);
            band.kick(t + beatIndex * beat + 0.22, 0.55);
        }
    };
    for (int i = 0; i < 4; ++i, ++b) {  // intro: organ and bell
        band.pad(b * bar, bar, chords[i % 4], 2.2);
        band.bell(b * bar, i % 2 ? 57 : 62, 2.0);
        // The bass takes the lowest note of the chord an octave down: 50 becomes 38 in the first
        // bar.
        band.bass(b * bar, bar * 0.95, chords[i % 4][0] - 12, 0.7);
        heartbeat(b * bar);
    }
    band.crash(b * bar);
    for (int i = 0; i < 8; ++i, ++b)
        doomBar(b * bar, i, false);
    for (int i = 0; i < 8; ++i, ++b) {
        doomBar(b * bar, i, true);
        band.pad(b * bar, bar, chords[i % 4], 0.6);
    }
    for (int i = 0; i < 4; ++i, ++b) {  // breakdown: toms under the organ
        band.pad(b * bar, bar, chords[i % 4], 2.2);
        band.bell(b * bar, i % 2 ? 57 : 62, 2.0);
        band.bass(b * bar, bar * 0.95, chords[i % 4][0] - 12, 0.7);
        // One tom per beat, moving from left to right. The last bar steps down through 47, 45, 43
        // and 41 to lead into the crash.
        for (int s = 0; s < 16; s += 4)
            band.tom(b * bar + s * step, i == 3 ? 47 - s / 2 : 43, 0.8, (s - 8) * 0.08);
    }
    band.crash(b * bar);
    // The index restarts at 0, so the lead in the last two bars plays rows 2 and 3 of the melody.
    for (int i = 0; i < 4; ++i, ++b)
        doomBar(b * bar, i, i >= 2);
    return finish(band, b * bar);
}

void addTrack(Recipes& recipes, const std::string& path, const std::string& name, Sound (*make)())
{
    // Registering is cheap: the lambda holds just the function pointer, and the track is
    // synthesised when the recipe is run. Each run builds a new Band, so the tracks share no state
    // and can be made in either order.
    recipes.push_back({path, "", withCore(soundCore, {"Music.cpp"}), name, [make](const std::filesystem::path& out) {
                           writeOgg(make(), out);
                       }});
}

}  // namespace

void addMusicRecipes(Recipes& recipes)
{
    addTrack(recipes, "./music/Zelmar_Fucking_Rocks_final.ogg", "rocks", rocks);
    addTrack(recipes, "./music/Zelmar_2_final.ogg", "two", two);
}
