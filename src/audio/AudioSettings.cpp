#include "audio/AudioSettings.h"

#include "audio/WeakSound.h"

#include <SFML/Audio/Listener.hpp>

#include <cmath>
#include <cstdlib>

float listenerDepth = 0.0f;
float attenuation = 0.0f;
float minDistance = 0.0f;
float listenerX = 0.0f;
float listenerY = 0.0f;
bool soundEnabled = true;
float musicVolume = 100.0f;
float effectsVolume = 100.0f;

void silenceSound()
{
    soundEnabled = false;
    // The audio library's output that plays to nowhere; buffers and sounds still work on it.
    setenv("ALSOFT_DRIVERS", "null", 1);
}

float effectVolume(float volume)
{
    return volume * effectsVolume / 100.0f;
}

float musicTrackVolume(float volume)
{
    return volume * musicVolume / 100.0f;
}

namespace {

void lookAt(sf::Vector3f target)
{
    sf::Listener::setDirection(target - sf::Listener::getPosition());
}

}  // namespace

void setLevelAudioSettings()
{
    listenerDepth = 300.0f;
    attenuation = 6.0f;
    // 300·√2: a source straight below a listener 300 pixels up is already at this distance.
    minDistance = std::sqrt(180000.0f);
    lookAt(sf::Vector3f(0.0f, 0.0f, -300.0f));
    WeakSoundManager::global().applyAudioSettings();
}

void moveListener(float x, float y)
{
    listenerX = x;
    listenerY = y;
    sf::Listener::setPosition(x, y, listenerDepth);
}

void resetAudioSettings()
{
    listenerDepth = 0.0f;
    attenuation = 1.0f;
    minDistance = 1.0f;
    listenerX = 0.0f;
    listenerY = 0.0f;
    sf::Listener::setPosition(0.0f, 0.0f, 0.0f);
    lookAt(sf::Vector3f(0.0f, 0.0f, -1.0f));
    WeakSoundManager::global().applyAudioSettings();
}
