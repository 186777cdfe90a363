/*
 * Keeps the variants of one sound and loads a handle with one of them at a random pitch within its
 * bounds; starting it is left to the caller.
 */
#include "audio/SoundVariations.h"

#include "app/Random.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

void SoundVariations::add(const sf::SoundBuffer& buffer, float pitchA, float pitchB)
{
    variants_.push_back({&buffer, std::min(pitchA, pitchB), std::max(pitchA, pitchB)});
}

// With three variants and 1 picked last, a draw of 0 stays 0 and a draw of 1 becomes 2, so no
// redraw is needed.
int SoundVariations::pick()
{
    const int count = static_cast<int>(variants_.size());
    assert(count >= 2);
    // Draw among all but the last; a draw of the previous pick becomes the last instead.
    int index = SoundRandom::integer(0, count - 2);
    if (index == lastIndex_)
        index = count - 1;
    lastIndex_ = index;
    return index;
}

void SoundVariations::applyTo(WeakSound& handle)
{
    if (variants_.empty())
        throw std::runtime_error("FATAL ERROR: \"Empty SoundVariations\"");
    const Variant& chosen = variants_.size() == 1 ? variants_.front() : variants_[pick()];
    handle.setBuffer(*chosen.buffer);
    handle.pitch =
        chosen.minPitch == chosen.maxPitch ? chosen.minPitch : SoundRandom::real(chosen.minPitch, chosen.maxPitch);
    handle.update();
}
