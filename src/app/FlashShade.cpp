#include "app/FlashShade.h"

#include <algorithm>

std::uint8_t FlashShade::shown(std::uint8_t alpha, bool soft)
{
    const int wanted = soft ? alpha * softPeak / 255 : alpha;
    // A fade out is never slowed: only the rise is what hurts.
    last_ = soft ? std::min(wanted, last_ + softRisePerFrame) : wanted;
    return static_cast<std::uint8_t>(last_);
}
