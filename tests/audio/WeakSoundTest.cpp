/*
 * Tests the lending of a fixed number of voices to any number of sounds. A WeakSound keeps its own
 * settings and borrows a voice from a WeakSoundManager when it plays; the pool takes back voices
 * that have stopped, and when none has, the one heard least gives way to a louder sound. A handle
 * without a voice reports -1. Sounds really play here, so tones of 60 seconds stand for ones that
 * do not end during a test. The audio settings are shared by the whole process, so tests that set
 * them reset them at the end.
 */
#include "audio/WeakSound.h"

#include "audio/AudioSettings.h"
#include "support/TestSounds.h"

#include <SFML/Audio/Listener.hpp>
#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Status = sf::SoundSource::Status;

// A pool full of handles, each playing a long tone unless told otherwise.
struct FullPool {
    // Making the handles borrows nothing yet; a voice is taken at play(). The pool has to outlive
    // this object, because a handle gives its voice back when destroyed. The tone is declared
    // before the handles and so is destroyed after them.
    explicit FullPool(WeakSoundManager& pool)
    {
        for (auto& handle : handles)
            handle = std::make_unique<WeakSound>(longTone, pool);
    }
    sf::SoundBuffer longTone = monoTone(60.0f);
    std::array<std::unique_ptr<WeakSound>, WeakSoundManager::voiceCount> handles;
};

}  // namespace

TEST(WeakSoundPool, The61stSoundIsDroppedUntilAVoiceStops)
{
    WeakSoundManager pool;
    FullPool full(pool);
    for (int i = 0; i < WeakSoundManager::voiceCount; ++i) {
        full.handles[i]->play();
        ASSERT_EQ(full.handles[i]->voice(), i);  // a fresh pool lends 0, 1, 2, ...
        ASSERT_EQ(pool.sound(i).getStatus(), Status::Playing);
    }
    WeakSound late(full.longTone, pool);
    // The late sound would be just as loud as the sixty, which all play at the same place with the
    // same settings. None of them is quieter, so none has to give way.
    late.play();
    EXPECT_EQ(late.voice(), -1);
    EXPECT_TRUE(pool.freeVoices().empty());

    // stop() keeps the voice until the pool runs dry and takes it back.
    full.handles[7]->stop();
    EXPECT_EQ(full.handles[7]->voice(), 7);
    EXPECT_EQ(pool.owner(7), full.handles[7].get());
    // With no voice free, play() makes the pool look for stopped ones. It finds 7, takes it from
    // its old handle and lends it again.
    late.play();
    EXPECT_EQ(late.voice(), 7);
    EXPECT_EQ(full.handles[7]->voice(), -1);
    EXPECT_EQ(pool.owner(7), &late);
    EXPECT_EQ(pool.sound(7).getStatus(), Status::Playing);
}

TEST(WeakSoundPool, TheLowestEndedVoiceIsReclaimedFirst)
{
    WeakSoundManager pool;
    FullPool full(pool);
    const sf::SoundBuffer click = monoTone(0.02f);
    // The short tones are set out of order, so that the order of reclaiming can only come from the
    // voice numbers.
    for (int voice : {40, 5, 20})
        full.handles[voice]->setBuffer(click);
    for (auto& handle : full.handles)
        handle->play();
    // Each click must have ended before the next play(), or the pool would find fewer voices to
    // take back.
    for (int voice : {5, 20, 40})
        ASSERT_TRUE(waitUntilStopped(pool.sound(voice))) << voice;

    WeakSound first(full.longTone, pool);
    first.play();
    EXPECT_EQ(first.voice(), 5);
    EXPECT_EQ(full.handles[5]->voice(), -1);
    EXPECT_EQ(full.handles[20]->voice(), -1);
    EXPECT_EQ(full.handles[40]->voice(), -1);
    // One search takes back all the ended voices, not just the one needed: 5 is lent at once, 20
    // and 40 wait in the queue.
    EXPECT_EQ(pool.freeVoices(), (std::deque<int>{20, 40}));

    WeakSound second(full.longTone, pool);
    second.play();
    EXPECT_EQ(second.voice(), 20);
    // The handle that lost its voice gets a fresh one on its next play().
    full.handles[5]->play();
    // Voice 20 has gone to the second sound, so the next in the queue is 40. The handle brings its
    // own buffer along, whichever voice it gets.
    EXPECT_EQ(full.handles[5]->voice(), 40);
    EXPECT_EQ(pool.sound(40).getBuffer(), &click);
    EXPECT_EQ(pool.sound(40).getStatus(), Status::Playing);
}

TEST(WeakSoundPool, PlayRestartsAndANewBufferWaitsForTheNextPlay)
{
    WeakSoundManager pool;
    const sf::SoundBuffer tone = monoTone(60.0f);
    const sf::SoundBuffer other = monoTone(60.0f, 220.0f);
    WeakSound handle(tone, pool);
    handle.play();
    sf::Sound& voice = pool.sound(handle.voice());
    // Lets the tone run on, so that a restart shows as a smaller offset. Only 100 of the 300
    // milliseconds are demanded, as the audio device may start late.
    sf::sleep(sf::milliseconds(300));
    const sf::Time before = voice.getPlayingOffset();
    ASSERT_GT(before, sf::milliseconds(100));
    handle.play();
    EXPECT_LT(voice.getPlayingOffset(), before);
    EXPECT_EQ(voice.getStatus(), Status::Playing);

    // The new buffer reaches the borrowed voice at once and stops it; the handle keeps the voice
    // for its next play().
    handle.setBuffer(other);
    EXPECT_EQ(voice.getStatus(), Status::Stopped);
    EXPECT_EQ(voice.getBuffer(), &other);
    handle.play();
    EXPECT_EQ(voice.getStatus(), Status::Playing);
}

TEST(WeakSoundPool, AHandlePushesItsSettingsAndFreesItsVoiceWhenDestroyed)
{
    setLevelAudioSettings();
    WeakSoundManager pool;
    const sf::SoundBuffer tone = monoTone(60.0f);
    {
        // The inner block destroys the handle while the pool is still there to be looked at.
        WeakSound handle(tone, pool);
        handle.pitch = 1.5f;
        handle.volume = 40.0f;
        handle.x = 100.0f;
        handle.y = -20.0f;
        // The settings above are plain members of the handle; play() is what carries them to the
        // voice.
        handle.play();
        const sf::Sound& voice = pool.sound(0);
        EXPECT_FLOAT_EQ(voice.getPitch(), 1.5f);
        EXPECT_FLOAT_EQ(voice.getVolume(), 40.0f);
        EXPECT_EQ(voice.getPosition(), sf::Vector3f(100.0f, -20.0f, 0.0f));
        // The pool's voices keep the settings current when it was created.
        EXPECT_NEAR(voice.getMinDistance(), 424.264f, 0.001f);
        EXPECT_FLOAT_EQ(voice.getAttenuation(), 6.0f);
        EXPECT_FALSE(voice.getLoop());
    }
    EXPECT_EQ(pool.sound(0).getStatus(), Status::Stopped);
    EXPECT_EQ(pool.owner(0), nullptr);
    // A returned voice goes to the back of the queue, so 0 is now the last to be lent although it
    // was the first.
    EXPECT_EQ(pool.freeVoices().back(), 0);
    EXPECT_EQ(pool.freeVoices().size(), 60u);
    resetAudioSettings();
}

TEST(WeakSoundPool, PlaySoundAtStartsAPositionedOneShot)
{
    // Any type with x and y will do as the place of a sound; no common base class is needed.
    struct Thing {
        float x, y;
    } thing{320.0f, 96.0f};
    const sf::SoundBuffer tone = monoTone(60.0f);
    // The caller owns the sound and has to keep it, since destroying the handle stops its voice.
    // No pool is given, so the voice comes from the global one.
    std::unique_ptr<WeakSound> sound = playSoundAt(thing, tone, 0.8f);
    ASSERT_GE(sound->voice(), 0);
    const sf::Sound& voice = WeakSoundManager::global().sound(sound->voice());
    EXPECT_EQ(voice.getStatus(), Status::Playing);
    EXPECT_EQ(voice.getBuffer(), &tone);
    EXPECT_EQ(voice.getPosition(), sf::Vector3f(320.0f, 96.0f, 0.0f));
    EXPECT_FLOAT_EQ(voice.getPitch(), 0.8f);
}

TEST(AudioSettings, LevelValuesAndTheirReset)
{
    setLevelAudioSettings();
    moveListener(500.0f, 200.0f);
    // The square root of 2 times 300 is about 424.264, the figure the other tests compare with.
    EXPECT_FLOAT_EQ(minDistance, 300.0f * std::sqrt(2.0f));
    // The listener sits 300 in front of the level's plane and looks back at it, so even a sound
    // right at its x and y is 300 away.
    EXPECT_EQ(sf::Listener::getPosition(), sf::Vector3f(500.0f, 200.0f, 300.0f));
    EXPECT_EQ(sf::Listener::getDirection(), sf::Vector3f(0.0f, 0.0f, -300.0f));
    EXPECT_EQ(listenerX, 500.0f);

    resetAudioSettings();
    EXPECT_EQ(listenerDepth, 0.0f);
    EXPECT_EQ(attenuation, 1.0f);
    EXPECT_EQ(minDistance, 1.0f);
    EXPECT_EQ(listenerY, 0.0f);
    EXPECT_EQ(sf::Listener::getPosition(), sf::Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(sf::Listener::getDirection(), sf::Vector3f(0.0f, 0.0f, -1.0f));
}

TEST(AudioSettings, APoolMadeBeforeAnyLevelStillFallsOffInEveryLevel)
{
    // The intro plays sounds before a level has set the audio settings up.
    resetAudioSettings();
    WeakSoundManager& pool = WeakSoundManager::global();
    // Makes the voices while the reset values hold. The level's settings must then reach voices
    // that exist already, and the reset must reach them again.
    pool.initialize();
    setLevelAudioSettings();
    // The first and the last voice stand for the whole row, so an update that stops short is
    // noticed.
    for (int voice : {0, WeakSoundManager::voiceCount - 1}) {
        EXPECT_NEAR(pool.sound(voice).getMinDistance(), 424.264f, 0.001f) << voice;
        EXPECT_FLOAT_EQ(pool.sound(voice).getAttenuation(), 6.0f) << voice;
    }
    resetAudioSettings();
    EXPECT_FLOAT_EQ(pool.sound(0).getMinDistance(), 1.0f);
    EXPECT_FLOAT_EQ(pool.sound(0).getAttenuation(), 1.0f);
}

TEST(WeakSoundPool, ShuttingDownTakesEveryVoiceBack)
{
    WeakSoundManager pool;
    const sf::SoundBuffer tone = monoTone(60.0f);
    WeakSound held(tone, pool);
    held.play();
    ASSERT_EQ(held.voice(), 0);

    // The handle outlives the shutdown. It must lose its voice and read as stopped, and still be
    // able to play afterwards.
    pool.shutdown();
    EXPECT_EQ(held.voice(), -1);
    EXPECT_EQ(held.status(), Status::Stopped);
    // A sound played after that gets a voice of a fresh pool.
    held.play();
    EXPECT_EQ(held.voice(), 0);
    EXPECT_EQ(held.status(), Status::Playing);
}

TEST(WeakSoundPool, WhenEveryVoiceIsHeardTheFarthestAndQuietestGiveWay)
{
    setLevelAudioSettings();
    moveListener(0, 0);
    WeakSoundManager pool;
    FullPool full(pool);
    // Spread along the level: voice i plays 100 i pixels away; one halfway is barely audible.
    for (int i = 0; i < WeakSoundManager::voiceCount; ++i) {
        full.handles[i]->x = 100.0f * i;
        full.handles[i]->play();
    }
    full.handles[30]->volume = 10;
    // Carries the new volume to the voice already playing, without starting it again. Voice 30 is
    // then heard at about 0.27, while voice 59, twice as far away, would still have about 1.27 at
    // volume 100.
    full.handles[30]->update();

    // Near the listener: the quietest goes first, then the farthest.
    WeakSound near(full.longTone, pool);
    near.play();
    EXPECT_EQ(near.voice(), 30);
    EXPECT_EQ(full.handles[30]->voice(), -1);
    WeakSound second(full.longTone, pool);
    second.x = 50;
    second.play();
    // Voice 30 now belongs to the sound at the listener, so the least audible one left is the
    // farthest, at 5900 pixels.
    EXPECT_EQ(second.voice(), 59);
    EXPECT_EQ(full.handles[59]->status(), Status::Stopped);
    EXPECT_EQ(pool.sound(59).getStatus(), Status::Playing);

    // Farther than every sound playing: dropped, nobody is cut off for it.
    WeakSound distant(full.longTone, pool);
    distant.x = 100000;
    distant.play();
    EXPECT_EQ(distant.voice(), -1);
    // Handle 30 lost its voice to the first newcomer and is exempt; the others in this range must
    // not have been cut off.
    for (int i = 0; i < 58; ++i)
        EXPECT_TRUE(i == 30 || full.handles[i]->status() == Status::Playing) << i;
    resetAudioSettings();
}

TEST(WeakSoundPool, LoudnessFallsOffAsTheAudioLibraryFallsItOff)
{
    const sf::Vector3f ear(0, 0, 300);
    // The distance is the root of 100² + 300², about 316, which is below 424.264, so the volume
    // comes through unchanged.
    EXPECT_FLOAT_EQ(heardLoudness(80, {100, 0, 0}, ear, 424.264f, 6), 80);  // within the minimum distance
    const float far = heardLoudness(100, {3000, 0, 0}, ear, 424.264f, 6);
    // The inverse distance law: the distance is about 3015, so 100 * 424.264 / (424.264 + 6 *
    // 2590.7) gives about 2.66.
    EXPECT_NEAR(far, 100 * 424.264f / (424.264f + 6 * (std::hypot(3000.0f, 300.0f) - 424.264f)), 0.01f);
    // Loudness keeps falling with distance and has no floor, so two far sounds can still be ranked
    // when one has to give way.
    EXPECT_LT(heardLoudness(100, {3100, 0, 0}, ear, 424.264f, 6), far);
}
