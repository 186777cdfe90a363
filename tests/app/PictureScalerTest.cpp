/*
 * Checks scalePicture() on small buffers whose results can be worked out by hand, with smoothing
 * off and on. The source is given bottom row first and the target is filled top row first, with a
 * stride counted in pixels that may exceed the target's width. The last test takes a one-band run
 * as reference and asks the same pixels of every other band count.
 */
#include "app/PictureScaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Alpha is in the top byte, then red, green and blue.
constexpr std::uint32_t black = 0xff000000, white = 0xffffffff, red = 0xffff0000, blue = 0xff0000ff;

// The lowest byte is enough for a grey, whose three colour bytes are equal.
std::uint8_t greyOf(std::uint32_t pixel)
{
    return static_cast<std::uint8_t>(pixel & 0xff);
}

}  // namespace

TEST(PictureScaler, SharpPixelsBecomeWholeBlocksTheRightWayUp)
{
    // Read back bottom-up: the bottom row first.
    const std::vector<std::uint32_t> picture{blue, white, red, black};
    std::vector<std::uint32_t> shown(4 * 4 + 4, 0x12345678);  // a stride of 5, the fifth column left alone
    scalePicture(picture.data(), {2, 2}, shown.data(), {4, 4}, 5, false);
    // The source's second row, red and black, is the top of the picture, so it fills the first two
    // target rows, each pixel becoming a 2 × 2 block.
    const std::uint32_t expected[4][4] = {
        {red, red, black, black}, {red, red, black, black}, {blue, blue, white, white}, {blue, blue, white, white}};
    for (int y = 0; y < 4; ++y) {
        // The mask drops the alpha byte: only the colours are compared.
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(shown[y * 5 + x] & 0xffffff, expected[y][x] & 0xffffff) << x << "," << y;
        EXPECT_EQ(shown[y * 5 + 4], 0x12345678u) << "outside the target, row " << y;
    }
}

TEST(PictureScaler, SmoothedPixelsBlendBetweenNeighboursAndHoldTheEdges)
{
    const std::vector<std::uint32_t> picture{black, white};
    std::vector<std::uint32_t> shown(4);
    // Pixel centres are mapped back: target pixel x reads at (x + 0.5) / 2 - 0.5, so -0.25, 0.25,
    // 0.75 and 1.25. The outer two are held to the edge pixels, and the inner two give 0.25 × 255
    // = 64 and 0.75 × 255 = 191.
    scalePicture(picture.data(), {2, 1}, shown.data(), {4, 1}, 4, true);
    EXPECT_EQ(greyOf(shown[0]), 0) << "the edge is the edge pixel, not a blend with what lies beyond";
    EXPECT_NEAR(greyOf(shown[1]), 64, 2);
    EXPECT_NEAR(greyOf(shown[2]), 191, 2);
    EXPECT_EQ(greyOf(shown[3]), 255);

    // A flat picture stays flat at an uneven scale.
    const std::vector<std::uint32_t> flat(8 * 6, red);
    std::vector<std::uint32_t> larger(14 * 11);
    scalePicture(flat.data(), {8, 6}, larger.data(), {14, 11}, 14, true);
    for (std::uint32_t pixel : larger)
        EXPECT_EQ(pixel & 0xffffff, red & 0xffffff);
}

TEST(PictureScaler, ScalingInBandsGivesTheSamePixelsAsOnePass)
{
    // A picture with no two neighbours alike, at the desktop's uneven ratio and at a whole one.
    const sf::Vector2u size{40, 30};
    std::vector<std::uint32_t> picture(size.x * size.y);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    // The ratios are 1.8, 2, and one that barely widens while it shrinks the height to 7 rows. At
    // 100 bands there are more bands than rows in each of these targets.
    for (const sf::Vector2u target : {sf::Vector2u{72, 54}, sf::Vector2u{80, 60}, sf::Vector2u{41, 7}})
        for (const bool smooth : {true, false}) {
            const std::size_t stride = target.x + 3;
            std::vector<std::uint32_t> whole(stride * target.y, 0x12345678);
            scalePicture(picture.data(), size, whole.data(), target, stride, smooth, 1);
            for (const unsigned bands : {2u, 3u, 4u, 100u}) {
                std::vector<std::uint32_t> banded(stride * target.y, 0x12345678);
                scalePicture(picture.data(), size, banded.data(), target, stride, smooth, bands);
                // The whole buffers are compared, so the three spare columns of each row must
                // match too.
                EXPECT_EQ(banded, whole) << target.x << "x" << target.y << (smooth ? " smooth" : " sharp") << ", "
                                         << bands << " bands";
            }
        }
}
