/*
 * Copies the bottom-left corner of the window into a texture and draws it back stretched over an
 * area. take must succeed before draw shows anything: taken_ holds the size copied, and draw does
 * nothing while it is zero. release drops both, and the next take starts afresh.
 */
#include "app/PictureQuad.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/OpenGL.hpp>

bool PictureQuad::take(sf::RenderWindow& window, sf::Vector2u drawn)
{
    if (!texture_)
        texture_ = std::make_unique<sf::Texture>();
    // The texture is made anew only when the size changes. On failure the size is cleared, so draw
    // skips the unusable texture.
    if (texture_->getSize() != drawn && !texture_->create(drawn.x, drawn.y)) {
        taken_ = {0, 0};
        return false;
    }
    // The OpenGL calls below act on the current context, so it has to be the window's.
    if (!window.setActive(true))
        return false;
    // The binding the media library believes in is put back, or its next sprite draws this.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture_->getNativeHandle());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, static_cast<GLsizei>(drawn.x), static_cast<GLsizei>(drawn.y));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    taken_ = drawn;
    return true;
}

void PictureQuad::draw(sf::RenderWindow& window, const PictureArea& area, bool smooth)
{
    if (!texture_ || taken_.x == 0 || taken_.y == 0)
        return;
    texture_->setSmooth(smooth);
    sf::Sprite quad(*texture_);
    const int w = static_cast<int>(taken_.x), h = static_cast<int>(taken_.y);
    // The rows were copied bottom-up, as the window holds them.
    quad.setTextureRect({0, h, w, -h});
    quad.setPosition(static_cast<float>(area.left), static_cast<float>(area.top));
    // 320 columns taken for an area 960 wide give a factor of 3.
    quad.setScale(static_cast<float>(area.width) / taken_.x, static_cast<float>(area.height) / taken_.y);
    // The copy replaces what is there, so the alpha read from the window has no effect on the
    // colours.
    window.draw(quad, sf::BlendNone);
}

void PictureQuad::release()
{
    texture_.reset();
    taken_ = {0, 0};
}
