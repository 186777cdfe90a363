#include "map/LevelBackdrop.h"

#include "app/Globals.h"
#include "app/Resources.h"
#include "app/Scaling.h"
#include "app/SharpSampling.h"
#include "map/GlState.h"
#include "map/Map.h"

#include <SFML/OpenGL.hpp>
#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace {

// The picture bilinearly scaled to `size`, as the renderer samples it when drawn at that size:
// sideways it wraps round as the backdrop repeats, and up and down it wraps too or meets the
// sky colour beyond its edge rows. `margin` rows of sky (and of the blend into it) lie above
// and below it, beyond `size`.
sf::Image scaledRepeat(const sf::Image& picture, sf::Vector2u size, bool wrapY, sf::Color sky, unsigned margin)
{
    const sf::Vector2u from = picture.getSize();
    // A column or row from the other side, or of sky, round the edges, so the edges blend as
    // the texture's wrapping and border make them blend.
    const unsigned wide = from.x + 2;
    const unsigned high = from.y + 2;
    std::vector<sf::Color> source(static_cast<std::size_t>(wide) * high);
    for (unsigned y = 0; y < high; ++y)
        for (unsigned x = 0; x < wide; ++x) {
            const unsigned column = (x + from.x - 1) % from.x;
            const unsigned row = (y + from.y - 1) % from.y;
            const bool beyond = y == 0 || y == high - 1;
            source[static_cast<std::size_t>(y) * wide + x] = beyond && !wrapY ? sky : picture.getPixel(column, row);
        }
    const unsigned rows = size.y + 2 * margin;
    std::vector<sf::Color> scaled(static_cast<std::size_t>(size.x) * rows);
    pixman_image_t* in = pixman_image_create_bits(PIXMAN_a8b8g8r8, static_cast<int>(wide), static_cast<int>(high),
                                                  reinterpret_cast<std::uint32_t*>(source.data()),
                                                  static_cast<int>(wide * 4));
    pixman_image_t* out = pixman_image_create_bits(PIXMAN_a8b8g8r8, static_cast<int>(size.x), static_cast<int>(rows),
                                                   reinterpret_cast<std::uint32_t*>(scaled.data()),
                                                   static_cast<int>(size.x * 4));
    if (in && out) {
        pixman_transform_t transform;
        const double down = static_cast<double>(from.y) / size.y;
        pixman_transform_init_scale(&transform, pixman_double_to_fixed(static_cast<double>(from.x) / size.x),
                                    pixman_double_to_fixed(down));
        pixman_transform_translate(&transform, nullptr, pixman_int_to_fixed(1),
                                   pixman_double_to_fixed(1 - down * margin));
        pixman_image_set_transform(in, &transform);
        pixman_image_set_filter(in, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(in, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, in, nullptr, out, 0, 0, 0, 0, 0, 0, static_cast<int>(size.x),
                                 static_cast<int>(rows));
    }
    if (in)
        pixman_image_unref(in);
    if (out)
        pixman_image_unref(out);
    sf::Image image;
    image.create(size.x, rows, reinterpret_cast<const sf::Uint8*>(scaled.data()));
    return image;
}

// The parts as quads, each corner at the texture coordinates u(x) and v(y) give it.
template <typename U, typename V>
void drawParts(const std::vector<WorldBox>& parts, U u, V v)
{
    glBegin(GL_QUADS);
    for (const WorldBox& part : parts) {
        glTexCoord2f(u(part.left), v(part.top));
        glVertex2f(part.left, part.top);
        glTexCoord2f(u(part.left), v(part.bottom));
        glVertex2f(part.left, part.bottom);
        glTexCoord2f(u(part.right), v(part.bottom));
        glVertex2f(part.right, part.bottom);
        glTexCoord2f(u(part.right), v(part.top));
        glVertex2f(part.right, part.top);
    }
    glEnd();
}

}  // namespace

sf::Color skyColour(const sf::Image& picture)
{
    const sf::Vector2u size = picture.getSize();
    if (size.x == 0 || size.y == 0)
        return sf::Color::Black;
    return picture.getPixel(std::min(10u, size.x - 1), std::min(10u, size.y - 1));
}

std::vector<WorldBox> uncoveredParts(const WorldBox& area, std::span<const WorldBox> covered)
{
    std::vector<WorldBox> inside;
    std::vector<float> edges{area.top, area.bottom};
    for (const WorldBox& box : covered) {
        const WorldBox clipped{std::max(box.left, area.left), std::max(box.top, area.top), std::min(box.right, area.right),
                          std::min(box.bottom, area.bottom)};
        // Written so that NaN fails the test.
        if (!(clipped.left < clipped.right && clipped.top < clipped.bottom) || !std::isfinite(box.right - box.left) ||
            !std::isfinite(box.bottom - box.top))
            continue;
        inside.push_back(clipped);
        edges.push_back(clipped.top);
        edges.push_back(clipped.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<WorldBox> parts;
    std::vector<std::pair<float, float>> spans;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const float top = edges[band];
        const float bottom = edges[band + 1];
        spans.clear();
        for (const WorldBox& box : inside)
            if (box.top <= top && box.bottom >= bottom)
                spans.emplace_back(box.left, box.right);
        std::sort(spans.begin(), spans.end());
        float x = area.left;
        for (const auto& [from, to] : spans) {
            if (from > x)
                parts.push_back({x, top, from, bottom});
            x = std::max(x, to);
        }
        if (x < area.right)
            parts.push_back({x, top, area.right, bottom});
    }
    return parts;
}

LevelBackdrop::LevelBackdrop(const LevelLook& look, Map& map) : LevelBackdrop(look)
{
    map.setForegroundColor(look.foregroundTint);
    map.setBackgroundColor(look.backgroundTint);
}

LevelBackdrop::LevelBackdrop(const LevelLook& look)
    : image_(&loadImage(look.backdrop)), parallaxX_(look.parallaxX), parallaxY_(look.parallaxY)
{
    if (!graphicsEnabled)
        return;  // never drawn
    const sf::Image pixels = loadImagePixels(look.backdrop);
    const sf::Vector2u size = image_->size();

    GlContextGuard context;
    TextureBindingKeeper binding;
    glBindTexture(GL_TEXTURE_2D, image_->texture()->getNativeHandle());

    // The texture may be padded beyond the picture where sizes must be powers of two.
    GLint textureWidth = 0;
    GLint textureHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    texRect_.left = 0.0f;
    texRect_.top = 0.0f;
    texRect_.right = textureWidth > 0 ? static_cast<float>(size.x) / textureWidth : 1.0f;
    texRect_.bottom = textureHeight > 0 ? static_cast<float>(size.y) / textureHeight : 1.0f;
    texRect_.right *= look.repeatX;
    texRect_.top = 1.0f - texRect_.bottom * look.scaleY;

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, look.wrapY ? GL_REPEAT : GL_CLAMP_TO_BORDER);
    const sf::Color sky = skyColour(pixels);
    const GLfloat border[4] = {sky.r / 255.0f, sky.g / 255.0f, sky.b / 255.0f, sky.a / 255.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);

    // One repeat of the picture as the view shows it at one unit per pixel.
    const sf::Vector2u repeat(static_cast<unsigned>(std::lround(pictureWidth / look.repeatX)),
                              static_cast<unsigned>(std::lround(pictureHeight / look.scaleY)));
    const sf::Vector2u picture = pixels.getSize();
    if (repeat.x == 0 || repeat.y == 0 || picture.x == 0 || picture.y == 0)
        return;
    // Smoothing blends the sky into the edge rows over half a picture pixel beyond them.
    const unsigned margin = look.wrapY ? 0 : static_cast<unsigned>(std::ceil(0.5 * repeat.y / picture.y)) + 1;
    auto sharp = std::make_unique<sf::Texture>();
    if (!sharp->loadFromImage(scaledRepeat(pixels, repeat, look.wrapY, sky, margin)))
        return;
    sharpMargin_ = static_cast<float>(margin);
    glBindTexture(GL_TEXTURE_2D, sharp->getNativeHandle());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    // A texture padded to a power of two would repeat its padding too.
    if (textureWidth != static_cast<GLint>(repeat.x) || textureHeight != static_cast<GLint>(repeat.y + 2 * margin))
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, look.wrapY ? GL_REPEAT : GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    sharp_ = std::move(sharp);
}

void LevelBackdrop::draw(sf::RenderTarget& target) const
{
    draw(target, {});
}

void LevelBackdrop::draw(sf::RenderTarget& target, std::span<const WorldBox> covered) const
{
    const sf::View& view = target.getView();
    const sf::FloatRect rectangle = viewRectangle(view);
    const WorldBox area{rectangle.left, rectangle.top, rectangle.left + rectangle.width, rectangle.top + rectangle.height};
    // The divisor is a fixed 512, not the picture's size: the scroll speed is the same for every backdrop.
    const float sx = (1.0f - parallaxX_) * view.getCenter().x / 512.0f;
    const float sy = (1.0f - parallaxY_) * view.getCenter().y / 512.0f;

    target.pushGLStates();
    setUpRawDrawing(target, view, sf::Transform::Identity);
    // The backdrop covers everything behind it, so blending would only cost time.
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The sharp copy is one repeat as an 800 x 600 view shows it.
    if (sharp_ && view.getSize() == sf::Vector2f(pictureWidth, pictureHeight) &&
        drawnSharp(target, sf::Transform::Identity)) {
        drawSharp(area, covered, sx, sy);
    } else {
        glBindTexture(GL_TEXTURE_2D, image_->texture()->getNativeHandle());
        drawSmooth(area, covered, sx, sy);
    }
    target.popGLStates();
    // Popping restores the old bindings behind the library's back; make its bookkeeping match again.
    target.resetGLStates();
}

void LevelBackdrop::drawSharp(const WorldBox& area, std::span<const WorldBox> covered, float sx, float sy) const
{
    glBindTexture(GL_TEXTURE_2D, sharp_->getNativeHandle());
    // The scroll moves by whole texels, so every pixel's centre meets a texel's centre. The copy
    // is one repeat wide, and one high between its margins.
    const sf::Vector2u size = sharp_->getSize();
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    const float shiftX = std::round(sx * width);
    const float shiftY = std::round((texRect_.top + sy) * (height - 2 * sharpMargin_)) + sharpMargin_;
    drawParts(
        uncoveredParts(area, covered), [&](float x) { return (x - area.left + shiftX) / width; },
        [&](float y) { return (y - area.top + shiftY) / height; });
}

void LevelBackdrop::drawSmooth(const WorldBox& area, std::span<const WorldBox> covered, float sx, float sy) const
{
    // The picture is laid over the whole view; each part shows the texture coordinates found there.
    auto across = [&](float x) { return x == area.right ? 1.0f : (x - area.left) / (area.right - area.left); };
    auto down = [&](float y) { return y == area.bottom ? 1.0f : (y - area.top) / (area.bottom - area.top); };
    drawParts(
        uncoveredParts(area, covered),
        [&](float x) { return (texRect_.left + sx) * (1.0f - across(x)) + (texRect_.right + sx) * across(x); },
        [&](float y) { return (texRect_.top + sy) * (1.0f - down(y)) + (texRect_.bottom + sy) * down(y); });
}

void LevelBackdrop::draw() const
{
    draw(*theWindow);
}
