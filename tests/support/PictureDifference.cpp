/*
 * Compares two pictures pixel by pixel and keeps the largest channel gap.
 */
#include "support/PictureDifference.h"

#include <algorithm>
#include <cstdlib>

int largestDifference(const sf::Image& a, const sf::Image& b)
{
    int largest = 0;
    // The bounds come from the first picture, so the second must be no smaller. Alpha is not
    // compared.
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            const sf::Color p = a.getPixel(x, y);
            const sf::Color q = b.getPixel(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}
