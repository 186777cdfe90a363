/*
 * Makes a sine tone in memory and polls a sound until it stops.
 */
#include "support/TestSounds.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <cmath>
#include <stdexcept>
#include <vector>

sf::SoundBuffer monoTone(float seconds, float frequency)
{
    const unsigned rate = 8000;
    // Half a second gives 4000 samples; the fraction of a sample is dropped.
    std::vector<sf::Int16> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<sf::Int16>(8000 * std::sin(6.2831853 * frequency * i / rate));
    sf::SoundBuffer buffer;
    if (!buffer.loadFromSamples(samples.data(), samples.size(), 1, rate))
        throw std::runtime_error("cannot make a test sound");
    return buffer;
}

bool waitUntilStopped(const sf::Sound& sound)
{
    sf::Clock clock;
    // A paused sound is not stopped either, so it runs into the time limit and gives false.
    while (sound.getStatus() != sf::SoundSource::Stopped) {
        if (clock.getElapsedTime() > sf::seconds(2))
            return false;
        sf::sleep(sf::milliseconds(10));
    }
    return true;
}
