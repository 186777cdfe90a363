#include "map/LevelBackdrop.h"

#include "app/Globals.h"
#include "app/Resources.h"
#include "map/GlState.h"
#include "map/Map.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>

sf::Color skyColour(const sf::Image& picture)
{
    const sf::Vector2u size = picture.getSize();
    if (size.x == 0 || size.y == 0)
        return sf::Color::Black;
    return picture.getPixel(std::min(10u, size.x - 1), std::min(10u, size.y - 1));
}

LevelBackdrop::LevelBackdrop(const LevelLook& look, Map& map) : LevelBackdrop(look)
{
    map.setForegroundColor(look.foregroundTint);
    map.setBackgroundColor(look.backgroundTint);
}

LevelBackdrop::LevelBackdrop(const LevelLook& look)
    : image_(&loadImage(look.backdrop)), parallaxX_(look.parallaxX), parallaxY_(look.parallaxY)
{
    const sf::Image& pixels = loadImagePixels(look.backdrop);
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
    const sf::View& view = target.getView();
    const sf::FloatRect area = viewRectangle(view);
    const float left = area.left;
    const float top = area.top;
    const float right = area.left + area.width;
    const float bottom = area.top + area.height;
    // The divisor is a fixed 512, not the picture's size: the scroll speed is the same for every backdrop.
    const float sx = (1.0f - parallaxX_) * view.getCenter().x / 512.0f;
    const float sy = (1.0f - parallaxY_) * view.getCenter().y / 512.0f;

    target.pushGLStates();
    setUpRawDrawing(target, view, sf::Transform::Identity);
    // The backdrop covers everything behind it, so blending would only cost time.
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, image_->getNativeHandle());
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(texRect_.left + sx, texRect_.top + sy);
    glVertex2f(left, top);
    glTexCoord2f(texRect_.left + sx, texRect_.bottom + sy);
    glVertex2f(left, bottom);
    glTexCoord2f(texRect_.right + sx, texRect_.bottom + sy);
    glVertex2f(right, bottom);
    glTexCoord2f(texRect_.right + sx, texRect_.top + sy);
    glVertex2f(right, top);
    glEnd();
    target.popGLStates();
    // Popping restores the old bindings behind the library's back; make its bookkeeping match again.
    target.resetGLStates();
}

void LevelBackdrop::draw() const
{
    draw(*theWindow);
}
