// Every file the game loads exists after a build and decodes the way the game decodes it.

#include "tools/AssetTestSupport.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool isMusic(const std::string& path) { return startsWith(path, "./music/"); }

// Loudness as EBU R128 measures it (ITU-R BS.1770): K-weighted, in 400 ms blocks one every
// 100 ms, of the samples the game decodes. The sound is followed by 400 ms of silence, so a
// short effect has a block of its own.
struct Loudness {
    double integrated;    // LUFS, gated at -70 LUFS and 10 LU under the ungated loudness
    double momentaryMax;  // LUFS, the loudest block
    int peak;             // the largest sample, of 32767
};

Loudness measure(const sf::SoundBuffer& buffer)
{
    const unsigned rate = buffer.getSampleRate(), channels = buffer.getChannelCount();
    const std::size_t frames = buffer.getSampleCount() / channels, step = rate / 10;
    const std::size_t steps = (frames + step - 1) / step + 4;
    const double pi = 3.14159265358979323846;
    std::vector<double> energy(steps, 0.0);
    Loudness result{0, 0, 0};
    for (unsigned c = 0; c < channels; ++c) {
        // The head's high shelf, then the high-pass, as two biquads.
        struct Section {
            double b[3], a[3], x[2] = {0, 0}, y[2] = {0, 0};
            double run(double in)
            {
                const double out = b[0] * in + b[1] * x[0] + b[2] * x[1] - a[1] * y[0] - a[2] * y[1];
                x[1] = x[0], x[0] = in, y[1] = y[0], y[0] = out;
                return out;
            }
        };
        double k = std::tan(pi * 1681.974450955533 / rate), q = 0.7071752369554196;
        const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
        double norm = 1 + k / q + k * k;
        Section shelf{{(vh + vb * k / q + k * k) / norm, 2 * (k * k - vh) / norm, (vh - vb * k / q + k * k) / norm},
                      {1, 2 * (k * k - 1) / norm, (1 - k / q + k * k) / norm}};
        k = std::tan(pi * 38.13547087602444 / rate), q = 0.5003270373238773, norm = 1 + k / q + k * k;
        Section highPass{{1, -2, 1}, {1, 2 * (k * k - 1) / norm, (1 - k / q + k * k) / norm}};
        for (std::size_t i = 0; i < steps * step; ++i) {
            const int sample = i < frames ? buffer.getSamples()[i * channels + c] : 0;
            result.peak = std::max(result.peak, std::abs(sample));
            const double weighted = highPass.run(shelf.run(sample / 32768.0));
            energy[i / step] += weighted * weighted / step;
        }
    }
    auto lufs = [](double e) { return e > 0 ? -0.691 + 10 * std::log10(e) : -200.0; };
    std::vector<double> blocks;
    for (std::size_t s = 0; s + 4 <= steps; ++s)
        blocks.push_back((energy[s] + energy[s + 1] + energy[s + 2] + energy[s + 3]) / 4);
    auto meanOver = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double e : blocks)
            if (lufs(e) > gate)
                sum += e, ++count;
        return count ? sum / count : 0.0;
    };
    result.integrated = lufs(meanOver(std::max(-70.0, lufs(meanOver(-70)) - 10)));
    // Three steps of silence before the sound, so its first 100 ms end a block of their own.
    double loudest = 0;
    for (std::size_t s = 0; s < steps; ++s) {
        double sum = 0;
        for (std::size_t j = s >= 3 ? s - 3 : 0; j <= s; ++j)
            sum += energy[j];
        loudest = std::max(loudest, sum / 4);
    }
    result.momentaryMax = lufs(loudest);
    return result;
}

// The synthesised effects; every other sound is a voice.
bool isEffect(const std::string& path)
{
    return startsWith(path, "./sounds/bullets/") || startsWith(path, "./sounds/explosions/") ||
           startsWith(path, "./sounds/misc/") || path == "./sounds/menu/nuke.ogg" ||
           path == "./sounds/actors/darkguild/lightning.ogg" || path == "./sounds/actors/bitter/gore.ogg";
}

}  // namespace

TEST(AssetFiles, TheManifestListsEveryFileOnce)
{
    std::vector<std::string> paths = manifestPaths();
    EXPECT_EQ(paths.size(), 590u);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end());
}

TEST(AssetFiles, EveryPictureLoads)
{
    for (const std::string& path : manifestPaths()) {
        if (!startsWith(path, "./images/"))
            continue;
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(dataFile(path).string())) << path;
        EXPECT_GT(image.getSize().x, 0u) << path;
    }
}

TEST(AssetFiles, NoVisiblePixelHasTheColourKey)
{
    for (const std::string& path : manifestPaths()) {
        if (!startsWith(path, "./images/"))
            continue;
        const sf::Image image = loadPicture(path);
        const sf::Uint8* p = image.getPixelsPtr();
        const std::size_t count = image.getSize().x * image.getSize().y;
        std::size_t keyed = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (p[4 * i] == 255 && p[4 * i + 1] == 128 && p[4 * i + 2] == 64 && p[4 * i + 3] == 255)
                ++keyed;
        EXPECT_EQ(keyed, 0u) << path;
    }
}

TEST(AssetFiles, EverySoundLoadsMonoWithALength)
{
    int sounds = 0;
    for (const std::string& path : manifestPaths()) {
        if (!startsWith(path, "./sounds/"))
            continue;
        ++sounds;
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(dataFile(path).string())) << path;
        EXPECT_GT(buffer.getDuration().asSeconds(), 0.05f) << path;
        // The game positions its sounds in the level, which the library does for mono only.
        EXPECT_EQ(buffer.getChannelCount(), 1u) << path;
    }
    EXPECT_EQ(sounds, 202);
}

// Voices are levelled alike and sit clearly over the music; no effect is much louder at its
// loudest than the loudest moments of speech; nothing reaches full scale.
TEST(AssetFiles, SoundsAreLevelledByFamily)
{
    std::map<std::string, Loudness> music, voices, effects;
    for (const std::string& path : manifestPaths()) {
        if (!startsWith(path, "./sounds/") && !isMusic(path))
            continue;
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(dataFile(path).string())) << path;
        const Loudness level = measure(buffer);
        EXPECT_LT(level.peak, 32767) << path;
        (isMusic(path) ? music : isEffect(path) ? effects : voices)[path] = level;
    }
    ASSERT_EQ(music.size(), 2u);
    ASSERT_EQ(effects.size(), 13u);
    auto range = [](const std::map<std::string, Loudness>& family, double Loudness::*measure) {
        std::vector<double> values;
        for (const auto& [path, level] : family)
            values.push_back(level.*measure);
        std::sort(values.begin(), values.end());
        return std::make_pair(values.front(), values.back());
    };
    const auto [quietestVoice, loudestVoice] = range(voices, &Loudness::integrated);
    EXPECT_LT(loudestVoice - quietestVoice, 1.5);
    EXPECT_GT(quietestVoice - range(music, &Loudness::integrated).second, 6.0);
    const auto [quietestEffect, loudestEffect] = range(effects, &Loudness::momentaryMax);
    std::vector<double> voicePeaks;
    for (const auto& [path, level] : voices)
        voicePeaks.push_back(level.momentaryMax);
    std::sort(voicePeaks.begin(), voicePeaks.end());
    EXPECT_LT(loudestEffect, voicePeaks[voicePeaks.size() / 2] + 1.0);
    EXPECT_LT(loudestEffect - quietestEffect, 5.0);
}

TEST(AssetFiles, MusicStreamsInStereoForAMinuteAndLoopsWithoutAClick)
{
    for (const std::string& path : manifestPaths()) {
        if (!isMusic(path))
            continue;
        sf::Music music;
        ASSERT_TRUE(music.openFromFile(dataFile(path).string())) << path;
        EXPECT_EQ(music.getChannelCount(), 2u) << path;
        EXPECT_GE(music.getDuration().asSeconds(), 60.0f) << path;

        // The jump from the last sample back to the first must be no bigger than the steps
        // the music itself takes from one sample to the next.
        sf::InputSoundFile file;
        ASSERT_TRUE(file.openFromFile(dataFile(path).string())) << path;
        std::vector<sf::Int16> samples(file.getSampleCount());
        ASSERT_EQ(file.read(samples.data(), samples.size()), samples.size());
        const std::size_t channels = file.getChannelCount();
        std::vector<int> steps;
        for (std::size_t i = channels; i < samples.size(); i += 97)
            steps.push_back(std::abs(samples[i] - samples[i - channels]));
        std::sort(steps.begin(), steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        for (std::size_t c = 0; c < channels; ++c) {
            const int seam = std::abs(samples[c] - samples[samples.size() - channels + c]);
            EXPECT_LE(seam, typical) << path << " channel " << c;
        }
    }
}

TEST(AssetFiles, TheCaptionFontLoads)
{
    sf::Font font;
    EXPECT_TRUE(font.loadFromFile(dataFile("./fonts/abcde.fgh").string()));
    EXPECT_EQ(font.getInfo().family, "DejaVu Sans");
}
