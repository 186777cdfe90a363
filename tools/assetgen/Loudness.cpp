#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double absoluteGate = -70;  // LUFS
constexpr double relativeGate = -10;  // LU under the loudness of what passed the absolute gate

// BS.1770's K-weighting: a high shelf for the head, then a high-pass; coefficients for any rate.
void kWeighting(int rate, Biquad& shelf, Biquad& highPass)
{
    double k = std::tan(pi * 1681.974450955533 / rate);
    double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2 * (k * k - 1) / a0;
    shelf.a2 = (1 - k / q + k * k) / a0;
    k = std::tan(pi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    highPass.b0 = 1;
    highPass.b1 = -2;
    highPass.b2 = 1;
    highPass.a1 = 2 * (k * k - 1) / a0;
    highPass.a2 = (1 - k / q + k * k) / a0;
}

double lufs(double energy) { return energy > 0 ? -0.691 + 10 * std::log10(energy) : -200; }

// The K-weighted energy of every 100 ms step of the sound with `before` and `after` steps of
// silence around it, the channels summed (each weighs 1).
std::vector<double> stepEnergies(const Sound& sound, int before, int after)
{
    const std::size_t step = sound.rate / 10;
    const std::size_t steps = before + (sound.frames() + step - 1) / step + after;
    std::vector<double> energies(steps, 0.0);
    for (int c = 0; c < sound.channels; ++c) {
        Biquad shelf, highPass;
        kWeighting(sound.rate, shelf, highPass);
        for (std::size_t s = before; s < steps; ++s)
            for (std::size_t i = (s - before) * step; i < (s - before + 1) * step; ++i) {
                const double x = i < sound.frames() ? sound.at(i, c) : 0.0;
                const double y = highPass.process(shelf.process(x));
                energies[s] += y * y / step;
            }
    }
    return energies;
}

// 400 ms blocks, one every 100 ms.
std::vector<double> blockEnergies(const std::vector<double>& steps)
{
    std::vector<double> blocks;
    for (std::size_t s = 0; s + 4 <= steps.size(); ++s)
        blocks.push_back((steps[s] + steps[s + 1] + steps[s + 2] + steps[s + 3]) / 4);
    return blocks;
}

double meanOfBlocksOver(const std::vector<double>& blocks, double gateLufs)
{
    double sum = 0;
    int count = 0;
    for (double e : blocks)
        if (lufs(e) > gateLufs) {
            sum += e;
            ++count;
        }
    return count ? sum / count : 0;
}

}  // namespace

double integratedLoudness(const Sound& sound)
{
    // The trailing silence gives a short sound its one block, and is gated away from a long one.
    const std::vector<double> blocks = blockEnergies(stepEnergies(sound, 0, 4));
    const double ungated = meanOfBlocksOver(blocks, absoluteGate);
    return lufs(meanOfBlocksOver(blocks, std::max(absoluteGate, lufs(ungated) + relativeGate)));
}

double momentaryMaxLoudness(const Sound& sound)
{
    const std::vector<double> blocks = blockEnergies(stepEnergies(sound, 3, 4));
    return lufs(blocks.empty() ? 0 : *std::max_element(blocks.begin(), blocks.end()));
}

double loudness(const Sound& sound, LoudnessMeasure measure)
{
    return measure == LoudnessMeasure::integrated ? integratedLoudness(sound) : momentaryMaxLoudness(sound);
}

void levelTo(Sound& sound, const LoudnessTarget& target, double offsetLu)
{
    // Keeping the peaks under the ceiling takes a little loudness off; the second pass puts it back.
    for (int pass = 0; pass < 2; ++pass) {
        const double now = loudness(sound, target.measure);
        if (now < -100)
            return;
        applyGain(sound, target.lufs + offsetLu - now, target.ceilingDb);
    }
}
