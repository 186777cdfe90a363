// How bright a full-screen white flash is drawn: as the game has it, or, for players whom
// flashing light hurts, dimmed and slower to rise. Drawing only: what a flash does in a level
// never depends on it.
#pragma once

#include <cstdint>

class FlashShade {
public:
    // Never brighter than this when softened (a quarter of full white).
    static constexpr int softPeak = 64;
    // Alpha a softened flash gains at most per frame: from nothing to its peak in about a fifth
    // of a second.
    static constexpr int softRisePerFrame = 5;

    // The alpha to draw this frame for a flash whose own alpha is `alpha`; called once per drawn
    // frame. Unsoftened it is `alpha` itself.
    std::uint8_t shown(std::uint8_t alpha, bool soft);

private:
    int last_ = 0;  // the alpha drawn last
};
