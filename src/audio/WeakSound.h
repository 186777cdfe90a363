// The pool of 60 sound voices and the light handles that borrow them. A handle keeps what it
// wants to play; the pool may take its voice back once the sound on it has stopped.
#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <deque>
#include <memory>
#include <vector>

class WeakSound;

class WeakSoundManager {
public:
    static constexpr int voiceCount = 60;

    // The process-wide pool every handle uses unless told otherwise; never destroyed.
    static WeakSoundManager& global();

    WeakSoundManager() = default;
    WeakSoundManager(const WeakSoundManager&) = delete;
    WeakSoundManager& operator=(const WeakSoundManager&) = delete;

    // Creates the voices on first use, with the audio settings current at that moment.
    void initialize();

    // Gives every voice the current minimum distance and attenuation. The pool may have been
    // made before any level set them (the intro plays sounds), so each level pushes its own.
    void applyAudioSettings();

    // Lends the front free voice to the handle. When every voice is held and audible, the one
    // heard most faintly is taken for it if the handle would be heard louder; false otherwise.
    bool acquire(WeakSound& handle);

    // Takes back every voice whose sound has stopped, lowest index first.
    void reclaimStopped();

    // Stops and frees the handle's voice, if it holds one.
    void release(WeakSound& handle);

    // Every voice at the player's effects volume now, the playing ones too.
    void applyEffectsVolume();

    // Holds every sound that is playing where it is, for a paused game, and lets them go on.
    void pauseAll();
    void resumeAll();

    // Takes every voice back and destroys the voices, so the audio device can close before the
    // process ends; a later play() builds the pool again.
    void shutdown();

    sf::Sound& sound(int voice) { return voices_[voice].sound; }
    const WeakSound* owner(int voice) const { return voices_[voice].owner; }
    const std::deque<int>& freeVoices() const { return freeVoices_; }

private:
    // The playing voice heard most faintly at the listener, or -1.
    int quietestPlaying() const;

    struct Voice {
        sf::Sound sound;
        WeakSound* owner = nullptr;
    };

    std::vector<Voice> voices_;
    std::deque<int> freeVoices_;  // exactly the voices without an owner, oldest release first
    bool initialized_ = false;
};

class WeakSound {
public:
    explicit WeakSound(WeakSoundManager& pool = WeakSoundManager::global());
    explicit WeakSound(const sf::SoundBuffer& buffer, WeakSoundManager& pool = WeakSoundManager::global());
    ~WeakSound();

    WeakSound(const WeakSound&) = delete;
    WeakSound& operator=(const WeakSound&) = delete;

    // A different buffer stops the voice's sound; the new one is heard from the next play().
    void setBuffer(const sf::SoundBuffer& buffer);

    // Pushes buffer, pitch, position and volume to the held voice.
    void update();

    // Borrows a voice if needed and starts (or restarts) the sound; dropped when no voice is free.
    void play();

    // Stops the sound but keeps the voice.
    void stop();

    // The held voice's state; Stopped when the handle holds no voice.
    sf::SoundSource::Status status() const;

    int voice() const { return voice_; }
    const sf::SoundBuffer* buffer() const { return buffer_; }

    float pitch = 1.0f;
    float x = 0.0f;  // world pixels
    float y = 0.0f;
    float z = 0.0f;
    float volume = 100.0f;  // 0..100

private:
    friend class WeakSoundManager;

    WeakSoundManager* pool_;
    const sf::SoundBuffer* buffer_ = nullptr;  // owned by the sound cache
    int voice_ = -1;                           // the voice whose owner is this handle, or -1
};

// How loud a sound of `volume` at `source` reaches the listener, as the audio library falls it
// off with distance.
float heardLoudness(float volume, sf::Vector3f source, sf::Vector3f listener, float minDistance, float attenuation);

// A one-shot sound at a world position, already playing; hand it to the World to keep until it stops.
std::unique_ptr<WeakSound> playSoundAt(float x, float y, const sf::SoundBuffer& buffer, float pitch);

template <typename Positioned>
std::unique_ptr<WeakSound> playSoundAt(const Positioned& entity, const sf::SoundBuffer& buffer, float pitch)
{
    return playSoundAt(entity.x, entity.y, buffer, pitch);
}
