#include "map/LevelBackdrop.h"

#include "app/Globals.h"
#include "app/Resources.h"
#include "map/GlState.h"
#include "map/Map.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>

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
    const sf::Vector2u size = image_->getSize();

    GlContextGuard context;
    TextureBindingKeeper binding;
    glBindTexture(GL_TEXTURE_2D, image_->getNativeHandle());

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
    // The picture is laid over the whole view; each part shows the texture coordinates found there.
    auto across = [&](float x) { return x == area.right ? 1.0f : (x - area.left) / (area.right - area.left); };
    auto down = [&](float y) { return y == area.bottom ? 1.0f : (y - area.top) / (area.bottom - area.top); };
    auto u = [&](float f) { return (texRect_.left + sx) * (1.0f - f) + (texRect_.right + sx) * f; };
    auto v = [&](float f) { return (texRect_.top + sy) * (1.0f - f) + (texRect_.bottom + sy) * f; };

    target.pushGLStates();
    setUpRawDrawing(target, view, sf::Transform::Identity);
    // The backdrop covers everything behind it, so blending would only cost time.
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, image_->getNativeHandle());
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (const WorldBox& part : uncoveredParts(area, covered)) {
        glTexCoord2f(u(across(part.left)), v(down(part.top)));
        glVertex2f(part.left, part.top);
        glTexCoord2f(u(across(part.left)), v(down(part.bottom)));
        glVertex2f(part.left, part.bottom);
        glTexCoord2f(u(across(part.right)), v(down(part.bottom)));
        glVertex2f(part.right, part.bottom);
        glTexCoord2f(u(across(part.right)), v(down(part.top)));
        glVertex2f(part.right, part.top);
    }
    glEnd();
    target.popGLStates();
    // Popping restores the old bindings behind the library's back; make its bookkeeping match again.
    target.resetGLStates();
}

void LevelBackdrop::draw() const
{
    draw(*theWindow);
}
