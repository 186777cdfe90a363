// Recorded variants of one sound, chosen at random with a random pitch, so that a repeated
// effect never plays the same recording twice in a row.
#pragma once

#include "audio/WeakSound.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <vector>

class SoundVariations {
public:
    // The pitch bounds may come in either order; adding a buffer twice makes it twice as likely.
    void add(const sf::SoundBuffer& buffer, float pitchA, float pitchB);

    // An index different from the previous pick; needs at least two variants.
    int pick();

    // Gives the handle a variant and its pitch without starting it; throws on an empty set.
    void applyTo(WeakSound& handle);

    struct Variant {
        const sf::SoundBuffer* buffer;  // owned by the sound cache
        float minPitch;
        float maxPitch;
    };
    const std::vector<Variant>& variants() const { return variants_; }

private:
    std::vector<Variant> variants_;
    int lastIndex_ = -1;
};
