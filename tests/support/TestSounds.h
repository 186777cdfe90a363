// Sound buffers made in memory for tests: a click that ends almost at once and a long tone.
#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

// Mono, so the buffers can be positioned.
sf::SoundBuffer monoTone(float seconds, float frequency = 440.0f);

// Waits up to two seconds for a sound to stop; false if it is still going.
bool waitUntilStopped(const sf::Sound& sound);
