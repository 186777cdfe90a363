#include "app/PictureScaler.h"

#include "app/WorkerPool.h"

#include <pixman.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Rows [firstRow, endRow) of the scaled picture. Each band has images of its own: pixman works
// out an image's properties on first use, which two threads must not do to one image at once.
void scaleRows(const std::uint32_t* from, sf::Vector2u fromSize, std::uint32_t* to, sf::Vector2u toSize,
               std::size_t toStride, bool smooth, unsigned firstRow, unsigned endRow)
{
    const int stride = static_cast<int>(fromSize.x * sizeof(std::uint32_t));
    // The top row first and a negative stride: the rows read bottom-up are seen the right way up.
    auto* top = const_cast<std::uint32_t*>(from) + static_cast<std::size_t>(fromSize.y - 1) * fromSize.x;
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_x8r8g8b8, static_cast<int>(fromSize.x),
                                                      static_cast<int>(fromSize.y), top, -stride);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, static_cast<int>(toSize.x),
                                                      static_cast<int>(toSize.y), to,
                                                      static_cast<int>(toStride * sizeof(std::uint32_t)));
    if (source && target) {
        pixman_transform_t transform;
        pixman_transform_init_scale(&transform, pixman_double_to_fixed(static_cast<double>(fromSize.x) / toSize.x),
                                    pixman_double_to_fixed(static_cast<double>(fromSize.y) / toSize.y));
        pixman_image_set_transform(source, &transform);
        pixman_image_set_filter(source, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        // Beyond the edges the edge pixels go on, as a clamped texture's do.
        pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
        // The source is read at the band's own rows, so every pixel comes out as in one pass.
        const int row = static_cast<int>(firstRow);
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, row, 0, 0, 0, row,
                                 static_cast<int>(toSize.x), static_cast<int>(endRow - firstRow));
    }
    if (source)
        pixman_image_unref(source);
    if (target)
        pixman_image_unref(target);
}

}  // namespace

unsigned scalingBands()
{
    // The renderer has finished the frame by the time it is scaled, so every core is free.
    // Asked once: the cores do not change while the game runs, and every frame scales.
    static const unsigned bands = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    return bands;
}

void scalePicture(const std::uint32_t* from, sf::Vector2u fromSize, std::uint32_t* to, sf::Vector2u toSize,
                  std::size_t toStride, bool smooth, unsigned bands)
{
    if (fromSize.x == 0 || fromSize.y == 0 || toSize.x == 0 || toSize.y == 0)
        return;
    bands = std::clamp(bands, 1u, toSize.y);
    auto bandStart = [&](unsigned band) { return static_cast<unsigned>(std::uint64_t(toSize.y) * band / bands); };
    // The helpers are started with the first frame scaled and kept; the caller scales a band too.
    static WorkerPool helpers(scalingBands() - 1);
    helpers.run(bands, [&](unsigned band) {
        scaleRows(from, fromSize, to, toSize, toStride, smooth, bandStart(band), bandStart(band + 1));
    });
}
