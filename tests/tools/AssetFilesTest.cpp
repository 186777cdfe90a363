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

// The RMS of the loudest 300 ms, in dB: what a player hears as "how loud".
double loudness(const sf::SoundBuffer& buffer)
{
    const sf::Int16* samples = buffer.getSamples();
    const std::size_t count = buffer.getSampleCount();
    const std::size_t window = buffer.getSampleRate() * buffer.getChannelCount() * 3 / 10;
    double best = 0;
    for (std::size_t start = 0; start < count; start += window / 4) {
        double sum = 0;
        for (std::size_t i = start; i < std::min(count, start + window); ++i)
            sum += double(samples[i]) * samples[i];
        best = std::max(best, sum / window);
        if (start + window >= count)
            break;
    }
    return 10 * std::log10(best / (32768.0 * 32768.0) + 1e-20);
}

}  // namespace

TEST(AssetFiles, TheManifestListsThe307FilesOnce)
{
    std::vector<std::string> paths = manifestPaths();
    EXPECT_EQ(paths.size(), 307u);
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
    EXPECT_EQ(sounds, 57);
}

TEST(AssetFiles, SoundsSitTogetherInLoudness)
{
    std::map<std::string, double> levels;
    for (const std::string& path : manifestPaths()) {
        if (!startsWith(path, "./sounds/"))
            continue;
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(dataFile(path).string())) << path;
        levels[path] = loudness(buffer);
    }
    std::vector<double> sorted;
    for (const auto& [path, level] : levels)
        sorted.push_back(level);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (const auto& [path, level] : levels)
        EXPECT_NEAR(level, median, 5.0) << path;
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
