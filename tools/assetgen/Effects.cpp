// Sound effects, synthesised: shots, explosions, gore, lightning, the plank of the logos.
// Every effect the game positions in the level is mono, and they all share one loudness.

#include "Loudness.h"
#include "Recipe.h"
#include "Sound.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds each sound sample by sample from oscillators, filtered noise and decaying envelopes, then
// registers finished effects as recipes. A generator keeps its noise source, filters and phases as
// locals and takes its seed from the caller, so calls share no state. Richer sounds are layered by
// mixing one generator's result into another's. addEffect wraps a generator in a closure that
// synthesises, sets the loudness, fades the edges and writes the file, in that order.
// addEffectRecipes supplies the paths, seeds and level offsets.
constexpr double pi = 3.14159265358979323846;
constexpr double tau = 2 * pi;

// Rises linearly from 0 to 1 over attack, then falls exponentially with time constant decay:
// envelope(0.082, 0.002, 0.08) is exp(-1), about 0.37. Negative t gives 0, so callers delay a
// layer by passing a shifted time such as t - 0.05. An attack of 0 skips the division and starts
// at full level.
double envelope(double t, double attack, double decay)
{
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A short resonant ping: the body of a click.
Sound ping(double freq, double decay, double seconds, std::uint32_t seed)
{
    Sound s = silence(seconds);
    Noise noise(seed);
    Biquad body = Biquad::bandPass(freq, 12);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        const double burst = t < 0.004 ? noise.white() * (1 - t / 0.004) : 0.0;
        const double tone = std::sin(tau * freq * t) * envelope(t, 0.0005, decay) * 0.5;
        // The filter is fed zeros once the 4 ms burst ends, so it can ring on; skipping those
        // calls would cut the resonance short.
        s.at(i) = static_cast<float>(body.process(burst) * 3 + tone);
    }
    return s;
}

Sound plasmaShot(std::uint32_t seed)
{
    Sound s = silence(0.32);
    Noise noise(seed);
    Biquad fizz = Biquad::bandPass(4000, 1.5);
    double phase = 0, sub = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        const double f = 300 + 2200 * std::exp(-t / 0.05);
        // Phase is summed in cycles because the pitch moves, from 2500 Hz towards 300 Hz. Using
        // sin(tau * f * t) instead would bend the pitch wrongly, since f would then rescale all
        // the time already elapsed.
        phase += f / sampleRate;
        sub += f * 0.5 / sampleRate;
        const double zap = std::sin(tau * phase) + 0.5 * (std::fmod(sub, 1.0) < 0.5 ? 1 : -1) * std::exp(-t / 0.04);
        const double v = zap * envelope(t, 0.002, 0.08) * 0.6 + fizz.process(noise.white()) * envelope(t, 0.001, 0.03);
        s.at(i) = static_cast<float>(drive(v, 1.5));
    }
    return s;
}

Sound fireShot(std::uint32_t seed)
{
    Sound s = silence(0.45);
    Noise noise(seed);
    Biquad roar = Biquad::lowPass(800, 1.2);
    Biquad hiss = Biquad::bandPass(2500, 0.8);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        roar.setLowPass(400 + 2600 * std::exp(-t / 0.12), 1.4);
        // The test and the height are separate draws, so the pops vary; reusing the tested value
        // would make each of them at least 2.955. The extra draw also shifts the noise that the
        // layers below receive, since all of them share one generator.
        const double crackle = (noise.white() > 0.985 ? noise.white() * 3 : 0) * std::exp(-t / 0.2);
        const double v = roar.process(noise.white()) * 1.6 * envelope(t, 0.02, 0.14) +
                         hiss.process(noise.white()) * 0.4 * envelope(t, 0.01, 0.08) + crackle * 0.3;
        s.at(i) = static_cast<float>(drive(v, 1.8));
    }
    return s;
}

Sound smokeShot(std::uint32_t seed)
{
    Sound s = silence(0.8);
    Noise noise(seed);
    Biquad hiss = Biquad::lowPass(1500, 0.8);
    double phase = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        const double f = 40 + 110 * std::exp(-t / 0.05);
        phase += f / sampleRate;
        // Sweeps the cutoff from 4600 Hz down towards 600 Hz, so the hiss dulls as it fades.
        hiss.setLowPass(600 + 4000 * std::exp(-t / 0.15), 0.9);
        const double thump = std::sin(tau * phase) * envelope(t, 0.002, 0.12);
        const double v = thump * 1.2 + hiss.process(noise.white()) * envelope(t, 0.005, 0.25) * 0.8;
        s.at(i) = static_cast<float>(drive(v, 2.2));
    }
    return s;
}

Sound emptyClip(std::uint32_t seed)
{
    Sound s = silence(0.25);
    mixInto(s, ping(2900, 0.012, 0.05, seed), 0.0, 0.9);
    // A lower, softer second click; it ends at 0.15 s, well inside the 0.25 s buffer.
    mixInto(s, ping(2300, 0.02, 0.08, seed + 1), 0.07, 0.7);
    return s;
}

Sound lightning(std::uint32_t seed)
{
    Sound s = silence(2.2);
    Noise noise(seed);
    Biquad crackFilter = Biquad::highPass(1200, 0.7);
    Biquad rumble = Biquad::lowPass(180, 0.9);
    Biquad body = Biquad::lowPass(1000, 0.7);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        // The crack stutters: a few sharp bursts in the first tenth of a second.
        const double stutter = (std::fmod(t * 37, 1.0) < 0.5 ? 1.0 : 0.3) * envelope(t, 0.001, 0.06);
        // The gate switches between 1 and 0.3 at 37 Hz, about 13.5 ms each way, while its envelope
        // dies with a 60 ms constant.
        const double crack = crackFilter.process(noise.white()) * stutter * 1.6;
        // The shifted time keeps the roll silent for 50 ms and brings it to its peak at 0.2 s, so
        // the crack is heard first. The slow sine then swells it between 0.4 and 1.0.
        const double roll = rumble.process(noise.white()) * 6 * envelope(t - 0.05, 0.15, 0.6) *
                            (0.7 + 0.3 * std::sin(tau * 3.1 * t));
        const double mid = body.process(noise.white()) * envelope(t, 0.005, 0.25);
        s.at(i) = static_cast<float>(drive(crack + roll + mid, 2.0));
    }
    reverb(s, 0.05, 1.2, 0.25, seed);
    return s;
}

Sound plank(std::uint32_t seed)
{
    // A heavy wooden board dropped: a few body modes and a knock.
    Sound s = silence(0.7);
    Noise noise(seed);
    // Frequencies and decays pair up by index, and the loop below has their count of 5 written in;
    // change all three together.
    const double modes[] = {118, 264, 431, 702, 1180};
    const double decays[] = {0.22, 0.12, 0.08, 0.05, 0.03};
    Biquad knock = Biquad::bandPass(900, 1.2);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        double v = 0;
        for (int m = 0; m < 5; ++m)
            v += std::sin(tau * modes[m] * t + m) * envelope(t, 0.001, decays[m]) / (1 + m * 0.5);
        // Each mode started m radians into its cycle, so their peaks do not line up, and higher
        // modes were weaker, from 1 down to 1/3. The knock adds only a brief noise burst on top.
        v += knock.process(noise.white()) * envelope(t, 0.0005, 0.015) * 3;
        s.at(i) = static_cast<float>(drive(v * 0.8, 1.5));
    }
    reverb(s, 0.03, 0.4, 0.15, seed);
    return s;
}

}  // namespace

Sound gunCock(std::uint32_t seed)
{
    Sound s = silence(0.45);
    Noise noise(seed);
    Biquad slide = Biquad::bandPass(1800, 2);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        // Half a sine over the 0.13 s window, 0 at both ends and 0.25 at 0.095 s, so the slide
        // starts and stops without a click. The divisor must stay equal to the window's length.
        const double sliding = (t > 0.03 && t < 0.16) ? 0.25 * std::sin(pi * (t - 0.03) / 0.13) : 0.0;
        s.at(i) = static_cast<float>(slide.process(noise.white()) * sliding);
    }
    mixInto(s, ping(2400, 0.02, 0.08, seed + 1), 0.0, 1.0);
    // Falls 10 ms after the slide ends, as the part reaching its stop.
    mixInto(s, ping(1700, 0.03, 0.1, seed + 2), 0.17, 1.1);
    mixInto(s, ping(3100, 0.015, 0.06, seed + 3), 0.2, 0.6);
    return s;
}

// Three heavy knocks on a wooden door.
Sound doorKnock(std::uint32_t seed)
{
    // Knocks start every 0.19 s and last 0.3 s, so their tails overlap; the third ends at 0.68 s,
    // inside the buffer.
    Sound s = silence(0.75);
    for (int k = 0; k < 3; ++k) {
        Sound knock = silence(0.3);
        Noise noise(seed + k);
        Biquad body = Biquad::bandPass(180, 3);
        Biquad rattle = Biquad::bandPass(700, 4);
        for (std::size_t i = 0; i < knock.frames(); ++i) {
            const double t = double(i) / sampleRate;
            // One burst excites both filters, so the body and the rattle belong to the same
            // strike.
            const double hit = noise.white() * envelope(t, 0.0005, 0.008);
            knock.at(i) = static_cast<float>(body.process(hit) * 9 + rattle.process(hit) * 3 +
                                             std::sin(tau * 95 * t) * envelope(t, 0.001, 0.06) * 0.6);
        }
        mixInto(s, knock, k * 0.19, k == 2 ? 1.2 : 1.0);
    }
    return s;
}

// seconds sets the length and the tail of blast and roll, while size brightens the blast and
// lengthens the thump. With 2.1 s and size 1.3, the blast filter opens at 4700 Hz and its envelope
// decays with a constant of 0.588 s.
Sound explosion(double seconds, double size, std::uint32_t seed)
{
    Sound s = silence(seconds);
    Noise noise(seed);
    Biquad body = Biquad::lowPass(2000, 0.8);
    Biquad rumble = Biquad::lowPass(120, 1.0);
    double phase = 0;
    const double decay = seconds * 0.28;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        body.setLowPass(150 + 3500 * size * std::exp(-t / (0.08 * size + 0.05)), 0.8);
        const double f = 32 + 90 * std::exp(-t / 0.07);
        phase += f / sampleRate;
        const double thump = std::sin(tau * phase) * envelope(t, 0.003, 0.18 * size);
        const double blast = body.process(noise.white()) * envelope(t, 0.004, decay) * 1.8;
        const double roll = rumble.process(noise.white()) * envelope(t, 0.05, decay * 1.5) * 5;
        const double debris = (noise.white() > 0.993 ? noise.white() * 1.5 : 0) * envelope(t - 0.1, 0.05, 0.3);
        const double v = thump * 1.4 + blast + roll + debris * 0.4;
        s.at(i) = static_cast<float>(drive(v, 2.5));
    }
    // The roll's envelope is still near a tenth of its peak at the end of a 2.1 s blast, so the
    // buffer would otherwise stop abruptly.
    fadeEdges(s, 0.0, 0.2);
    return s;
}

Sound orchestraHit(double seconds, double rootHz, std::uint32_t seed)
{
    Sound s = silence(seconds);
    Noise noise(seed);
    // Root, fifth, octave, twelfth and double octave, plus a minor third above the octave that
    // darkens the chord.
    const double ratios[] = {1, 1.5, 2, 3, 4, 2.0 * 1.189};
    double phases[6][3] = {};
    Biquad tone = Biquad::lowPass(3000, 0.8);
    double timpani = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        double v = 0;
        for (int k = 0; k < 6; ++k)
            for (int d = 0; d < 3; ++d) {
                // Each note has three voices at 0.996, 1 and 1.004 times its pitch; at 100 Hz the
                // outer two beat at 0.8 Hz, which thickens the sound.
                phases[k][d] += rootHz * ratios[k] * (1 + (d - 1) * 0.004) / sampleRate;
                v += (2 * std::fmod(phases[k][d], 1.0) - 1) / (1 + k * 0.4);
            }
        tone.setLowPass(600 + 5000 * std::exp(-t / 0.12), 0.9);
        // The 18 weighted sawtooths can add up to about 10.3, so the 0.12 brings them to at most
        // 1.24 before filtering.
        v = tone.process(v * 0.12) * envelope(t, 0.008, seconds * 0.35);
        timpani += (rootHz * (1 + 0.5 * std::exp(-t / 0.05))) / sampleRate;
        v += std::sin(tau * timpani) * envelope(t, 0.002, 0.35) * 0.9;
        v += noise.white() * envelope(t, 0.001, 0.02) * 0.5;
        s.at(i) = static_cast<float>(drive(v, 1.6));
    }
    reverb(s, 0.06, 1.5, 0.35, seed);
    return s;
}

Sound powerChord(double seconds, double rootHz, std::uint32_t seed)
{
    Sound s = silence(seconds);
    Noise noise(seed);
    // Root, equal-tempered fifth and octave, with no third.
    const double notes[] = {rootHz, rootHz * 1.4983, rootHz * 2};
    double phases[3][2] = {};
    Biquad cabinet = Biquad::lowPass(2800, 1.1);
    Biquad body = Biquad::peak(110, 1.0, 6);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        double v = 0;
        for (int n = 0; n < 3; ++n)
            for (int d = 0; d < 2; ++d) {
                phases[n][d] += notes[n] * (1 + (d ? 0.003 : -0.003)) / sampleRate;
                v += 2 * std::fmod(phases[n][d], 1.0) - 1;
            }
        // The envelope is applied before the drive, so the level entering it falls as the chord
        // decays. The cabinet filter follows the drive and therefore also shapes the overtones it
        // adds.
        v = drive(v * 0.6 * envelope(t, 0.004, seconds * 0.6) + noise.white() * 0.01, 8);
        s.at(i) = static_cast<float>(cabinet.process(body.process(v)) * 0.7);
    }
    fadeEdges(s, 0, 0.1);
    return s;
}

Sound squelch(double seconds, std::uint32_t seed)
{
    Sound s = silence(seconds);
    Noise noise(seed);
    Biquad wet = Biquad::bandPass(500, 3);
    Biquad thudFilter = Biquad::lowPass(150, 1);
    double wobble = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = double(i) / sampleRate;
        // The wobble's own rate drifts between 2 and 12 Hz, so it is summed as a phase too.
        wobble += (7 + 5 * std::sin(t * 9)) / sampleRate;
        // The centre stays between 350 and 800 Hz, and the swing narrows towards 350 as the sound
        // ends.
        const double centre = 350 + 450 * (0.5 + 0.5 * std::sin(tau * wobble)) * std::exp(-t / (seconds * 0.6));
        wet.setBandPass(centre, 4);
        const double gurgle = 0.6 + 0.4 * std::sin(tau * 23 * t + std::sin(tau * 5 * t) * 3);
        const double v = wet.process(noise.white()) * 6 * gurgle * envelope(t, 0.003, seconds * 0.3) +
                         thudFilter.process(noise.white()) * 5 * envelope(t, 0.002, 0.05);
        s.at(i) = static_cast<float>(drive(v, 2.0));
    }
    return s;
}

namespace {

// offsetLu: how far above the effects' loudness target this one is set.
void addEffect(Recipes& recipes, const std::string& path, const std::string& params, std::function<Sound()> make,
               double offsetLu = 0)
{
    const bool wav = path.ends_with(".wav");
    // The offset joins the parameter text, giving for example "clip -2.000000", so a changed level
    // shows in the recipe.
    recipes.push_back({path, "", withCore(soundCore, {"Effects.cpp", "Synth.h"}), params + " " + std::to_string(offsetLu),
                       [make, wav, offsetLu](const std::filesystem::path& out) {
                           Sound sound = make();
                           levelTo(sound, effectLoudness, offsetLu);
                           // Comes after levelling and touches only the edges, so a sound cut off
                           // by its buffer still ends at silence.
                           fadeEdges(sound, 0.0005, 0.02);
                           if (wav)
                               writeWav(sound, out);
                           else
                               writeOgg(sound, out);
                       }});
}

}  // namespace

void addEffectRecipes(Recipes& recipes)
{
    // The gun's sounds come with every shot, so they sit a little under the rest.
    addEffect(recipes, "./sounds/bullets/empty_clip.ogg", "clip", [] { return emptyClip(1); }, -2);
    addEffect(recipes, "./sounds/bullets/fire_fire.ogg", "fire", [] { return fireShot(2); }, -2);
    addEffect(recipes, "./sounds/bullets/fire_plasma.ogg", "plasma", [] { return plasmaShot(3); }, -2);
    addEffect(recipes, "./sounds/bullets/fire_smoke.ogg", "smoke", [] { return smokeShot(4); }, -2);
    // i = 1 gives 1.35 s at size 0.85 and i = 4 gives 2.1 s at size 1.3, each with its own seed.
    // The lambda copies i because it runs after the loop has moved on.
    for (int i = 1; i <= 4; ++i)
        addEffect(recipes, "./sounds/explosions/boom" + std::to_string(i) + ".ogg", "boom " + std::to_string(i),
                  [i] { return explosion(1.1 + 0.25 * i, 0.7 + 0.15 * i, 40 + i); }, 1);
    addEffect(recipes, "./sounds/actors/darkguild/lightning.ogg", "lightning", [] { return lightning(5); }, 1);
    addEffect(recipes, "./sounds/actors/bitter/gore.ogg", "bitter gore", [] {
        Sound s = squelch(0.8, 6);
        mixInto(s, explosion(0.4, 0.3, 61), 0.0, 0.4);
        return s;
    });
    addEffect(recipes, "./sounds/misc/gore0.wav", "gore", [] { return squelch(0.6, 7); });
    addEffect(recipes, "./sounds/misc/plank.ogg", "plank", [] { return plank(8); });
    addEffect(recipes, "./sounds/menu/nuke.ogg", "nuke", [] {
        Sound s = explosion(4.5, 1.6, 9);
        reverb(s, 0.08, 2.5, 0.3, 9);
        return s;
    });
}
