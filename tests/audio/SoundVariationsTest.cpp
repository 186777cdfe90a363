/*
 * Exercises the choice of a recording and a pitch for a sound. A set is filled with add(); pick()
 * then gives an index, and applyTo() writes the chosen buffer and pitch into a WeakSound without
 * playing it. The choices draw from SoundRandom, which the tests seed to be repeatable, and must
 * leave the simulation's Random stream untouched.
 */
#include "audio/SoundVariations.h"

#include "app/Random.h"
#include "support/Fatal.h"
#include "support/TestSounds.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Tones to tell entries apart. The tests compare buffers by address, so this object has to stay in
// place while a set or handle refers to it.
struct Recordings {
    sf::SoundBuffer a = monoTone(0.05f, 300.0f);
    sf::SoundBuffer b = monoTone(0.05f, 400.0f);
    sf::SoundBuffer c = monoTone(0.05f, 500.0f);
};

}  // namespace

TEST(SoundVariations, NeverPicksTheSameEntryTwiceInARow)
{
    SoundRandom::seed(3);
    for (int count : {2, 3, 5}) {
        SCOPED_TRACE(count);
        Recordings recordings;
        // The same tone is added count times: the rule is about entries, so even equal recordings
        // count as different.
        SoundVariations set;
        for (int i = 0; i < count; ++i)
            set.add(recordings.a, 1.0f, 1.0f);
        std::set<int> seen;
        int previous = set.pick();
        for (int i = 0; i < 500; ++i) {
            const int index = set.pick();
            ASSERT_NE(index, previous);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, count);
            if (count == 2) {
                // With two entries the rule leaves just the other one, so they alternate: 1 - 0 is
                // 1 and 1 - 1 is 0.
                ASSERT_EQ(index, 1 - previous);
            }
            seen.insert(index);
            previous = index;
        }
        // Avoiding repeats must not shut an entry out; 500 picks have to reach each of them.
        EXPECT_EQ(static_cast<int>(seen.size()), count);
    }
}

TEST(SoundVariations, ApplyToSetsBufferAndPitchWithoutStarting)
{
    SoundRandom::seed(5);
    Recordings recordings;
    SoundVariations set;
    // The limits are given the wrong way round on purpose. The set has to store them as 0.8 to
    // 1.2.
    set.add(recordings.a, 1.2f, 0.8f);
    set.add(recordings.b, 1.5f, 1.5f);
    ASSERT_EQ(set.variants()[0].minPitch, 0.8f);
    ASSERT_EQ(set.variants()[0].maxPitch, 1.2f);

    WeakSound handle;
    std::set<float> pitches;
    const sf::SoundBuffer* previous = nullptr;
    for (int i = 0; i < 40; ++i) {
        set.applyTo(handle);
        ASSERT_NE(handle.buffer(), previous);
        previous = handle.buffer();
        if (handle.buffer() == &recordings.a) {
            ASSERT_GE(handle.pitch, 0.8f);
            ASSERT_LE(handle.pitch, 1.2f);
            pitches.insert(handle.pitch);
        } else {
            ASSERT_EQ(handle.pitch, 1.5f);
        }
    }
    // Two entries alternate, so the first recording comes up 20 times in 40 rounds, enough for
    // more than five different pitches if each use draws a new one.
    EXPECT_GT(pitches.size(), 5u);
    EXPECT_EQ(handle.voice(), -1);  // nothing was played
}

TEST(SoundVariations, ASingleFixedPitchEntryDrawsNoRandomNumber)
{
    Recordings recordings;
    SoundVariations set;
    set.add(recordings.c, 0.9f, 0.9f);
    WeakSound handle;

    // The count read at the end starts at the seed. One entry with equal limits leaves nothing to
    // choose, so it must still be 0.
    SoundRandom::seed(9);
    for (int i = 0; i < 3; ++i) {
        set.applyTo(handle);
        EXPECT_EQ(handle.buffer(), &recordings.c);
        EXPECT_EQ(handle.pitch, 0.9f);
    }
    EXPECT_EQ(SoundRandom::stream().draws(), 0u);
}

TEST(SoundVariations, ChoicesDrawFromTheSoundStreamAndLeaveTheSimulationAlone)
{
    // Whether a line is still playing is wall-clock time; it must not move the level's dice.
    Recordings recordings;
    SoundVariations set;
    set.add(recordings.a, 0.8f, 1.2f);
    set.add(recordings.b, 0.8f, 1.2f);
    set.add(recordings.c, 1.0f, 1.0f);
    WeakSound handle;
    Random::seed(4);
    SoundRandom::seed(4);
    for (int i = 0; i < 10; ++i)
        set.applyTo(handle);
    EXPECT_EQ(Random::stream().draws(), 0u);
    // Each of the ten calls has an entry to choose and so draws at least once; a varying pitch may
    // add more.
    EXPECT_GE(SoundRandom::stream().draws(), 10u);
}

TEST(SoundVariations, AnEmptySetIsFatal)
{
    SoundVariations set;
    WeakSound handle;
    EXPECT_EQ(thrownMessage([&] { set.applyTo(handle); }), "FATAL ERROR: \"Empty SoundVariations\"");
}
