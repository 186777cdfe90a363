/*
 * Shares a fixed set of voices among the handles that want to play. play() borrows a voice through
 * acquire(), update() copies the handle's settings onto it, and release() puts it at the back of
 * the free queue. A voice's owner and the handle's voice_ point at each other, and acquire() and
 * release() change both together. Handles do not move or copy, so the owner pointer stays good
 * until the destructor gives the voice back.
 */
#include "audio/WeakSound.h"

#include "app/Log.h"
#include "audio/AudioSettings.h"
#include "audio/OutputLimiter.h"

#include <SFML/Audio/Listener.hpp>

#include <cmath>
#include <iostream>

WeakSoundManager& WeakSoundManager::global()
{
    // Leaked on purpose: its voices must not outlive the audio device at exit; main shuts it down.
    static auto* pool = new WeakSoundManager;
    return *pool;
}

void WeakSoundManager::initialize()
{
    if (initialized_)
        return;
    std::cout << "initializing WeakSoundManager" << std::endl;
    initialized_ = true;
    // Room for the full count up front, so adding voices never relocates sounds already made.
    voices_.reserve(voiceCount);
    for (int index = 0; index < voiceCount; ++index) {
        Voice& voice = voices_.emplace_back();
        voice.sound.setMinDistance(minDistance);
        voice.sound.setAttenuation(attenuation);
        voice.sound.setLoop(false);
        freeVoices_.push_back(index);
    }
    // The voices keep the audio device open until shutdown, so the setting lasts the session.
    limitAudioOutput();
}

// Before the voices exist this does nothing; initialize() reads the same globals when it makes
// them.
void WeakSoundManager::applyAudioSettings()
{
    for (Voice& voice : voices_) {
        voice.sound.setMinDistance(minDistance);
        voice.sound.setAttenuation(attenuation);
    }
}

float heardLoudness(float volume, sf::Vector3f source, sf::Vector3f listener, float minDistance, float attenuation)
{
    const sf::Vector3f d = source - listener;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The audio library's clamped inverse distance: full loudness up to the minimum distance.
    if (distance <= minDistance || minDistance <= 0)
        return volume;
    // At twice the minimum distance with an attenuation of 6, a volume of 100 falls to 100 / 7,
    // about 14.
    return volume * minDistance / (minDistance + attenuation * (distance - minDistance));
}

int WeakSoundManager::quietestPlaying() const
{
    const sf::Vector3f listener = sf::Listener::getPosition();
    int quietest = -1;
    float least = 0;
    for (int index = 0; index < static_cast<int>(voices_.size()); ++index) {
        const sf::Sound& sound = voices_[index].sound;
        // A paused game's sounds wait for it; they are not the ones to go.
        if (!voices_[index].owner || sound.getStatus() != sf::SoundSource::Playing)
            continue;
        const float loudness = heardLoudness(sound.getVolume(), sound.getPosition(), listener, sound.getMinDistance(),
                                             sound.getAttenuation());
        // Strictly less, so among equals the lowest index is chosen.
        if (quietest < 0 || loudness < least) {
            quietest = index;
            least = loudness;
        }
    }
    return quietest;
}

// The handle must not hold a voice already, or the old one would keep it as owner; play() checks
// this first.
bool WeakSoundManager::acquire(WeakSound& handle)
{
    initialize();
    if (freeVoices_.empty())
        reclaimStopped();
    if (freeVoices_.empty()) {
        // Every voice is heard: the farthest and quietest gives way to a louder newcomer.
        const int quietest = quietestPlaying();
        // No voice is playing, for instance because the game is paused and they all wait.
        if (quietest < 0)
            return false;
        const sf::Sound& victim = voices_[quietest].sound;
        const sf::Vector3f listener = sf::Listener::getPosition();
        // The newcomer has no voice to ask for distance settings, so the victim's are used. Its
        // volume goes through effectVolume() because the victim's already has; a tie keeps the old
        // sound.
        const float newcomer = heardLoudness(effectVolume(handle.volume), {handle.x, handle.y, handle.z}, listener,
                                             victim.getMinDistance(), victim.getAttenuation());
        if (newcomer <= heardLoudness(victim.getVolume(), victim.getPosition(), listener, victim.getMinDistance(),
                                      victim.getAttenuation()))
            return false;
        // The queue was empty, so the voice freed here is the one taken from the front below. The
        // handle that loses it reads as Stopped.
        release(*voices_[quietest].owner);
    }
    const int index = freeVoices_.front();
    freeVoices_.pop_front();
    handle.voice_ = index;
    voices_[index].owner = &handle;
    return true;
}

void WeakSoundManager::reclaimStopped()
{
    // The loop runs to voiceCount, so the voices must exist before it.
    initialize();
    for (int index = 0; index < voiceCount; ++index)
        if (voices_[index].owner && voices_[index].sound.getStatus() == sf::SoundSource::Stopped)
            release(*voices_[index].owner);
}

// Goes through each owner's update(), which also pushes any other fields changed since.
void WeakSoundManager::applyEffectsVolume()
{
    for (Voice& voice : voices_)
        if (voice.owner)
            voice.owner->update();
}

void WeakSoundManager::pauseAll()
{
    for (Voice& voice : voices_)
        if (voice.sound.getStatus() == sf::SoundSource::Playing)
            voice.sound.pause();
}

void WeakSoundManager::resumeAll()
{
    for (Voice& voice : voices_)
        if (voice.sound.getStatus() == sf::SoundSource::Paused)
            voice.sound.play();
}

void WeakSoundManager::release(WeakSound& handle)
{
    const int index = handle.voice_;
    if (index < 0)
        return;
    initialize();
    CDBG << "DBG WeakSoundManager::release " << index << " " << &handle << std::endl;
    Voice& voice = voices_[index];
    voice.owner = nullptr;
    if (voice.sound.getStatus() != sf::SoundSource::Stopped)
        voice.sound.stop();
    freeVoices_.push_back(index);
    handle.voice_ = -1;
}

// Detaches the handles before the voices go: with voice_ at -1, a handle destroyed later returns
// early from release() instead of indexing an empty vector.
void WeakSoundManager::shutdown()
{
    for (Voice& voice : voices_)
        if (voice.owner)
            release(*voice.owner);
    voices_.clear();
    freeVoices_.clear();
    initialized_ = false;
}

WeakSound::WeakSound(WeakSoundManager& pool) : pool_(&pool) {}

WeakSound::WeakSound(const sf::SoundBuffer& buffer, WeakSoundManager& pool) : pool_(&pool)
{
    setBuffer(buffer);
}

// Cuts off a sound still playing, so whoever wants it heard to the end must keep the handle.
WeakSound::~WeakSound()
{
    CDBG << "DBG WeakSound::~WeakSound() : " << voice_ << std::endl;
    pool_->release(*this);
}

sf::SoundSource::Status WeakSound::status() const
{
    return voice_ < 0 ? sf::SoundSource::Stopped : pool_->sound(voice_).getStatus();
}

void WeakSound::setBuffer(const sf::SoundBuffer& buffer)
{
    CDBG << "DBG WeakSound::setBuffer() : " << voice_ << std::endl;
    buffer_ = &buffer;
    update();
}

// Changes to the public fields are not heard until this runs. Without a voice it does nothing, and
// play() calls it once one is held.
void WeakSound::update()
{
    if (voice_ < 0)
        return;
    sf::Sound& sound = pool_->sound(voice_);
    // Touches the buffer only when it differs, so moving a playing sound does not interrupt it.
    if (sound.getBuffer() != buffer_) {
        if (sound.getStatus() != sf::SoundSource::Stopped)
            sound.stop();
        if (buffer_)
            sound.setBuffer(*buffer_);
        else
            sound.resetBuffer();
    }
    sound.setPitch(pitch);
    sound.setPosition(x, y, z);
    sound.setVolume(effectVolume(volume));
}

void WeakSound::play()
{
    // Comes before acquire(), so a silent run never takes a voice here.
    if (!soundEnabled)
        return;
    if (voice_ < 0 && !pool_->acquire(*this))
        return;
    update();
    pool_->sound(voice_).play();
}

void WeakSound::stop()
{
    if (voice_ >= 0)
        pool_->sound(voice_).stop();
}

std::unique_ptr<WeakSound> playSoundAt(float x, float y, const sf::SoundBuffer& buffer, float pitch)
{
    auto sound = std::make_unique<WeakSound>(buffer);
    sound->pitch = pitch;
    sound->update();
    sound->x = x;
    sound->y = y;
    sound->z = 0.0f;
    // The position must be set before play(), since a full pool weighs the newcomer's loudness by
    // it.
    sound->update();
    sound->play();
    return sound;
}
