// Small guards for the raw OpenGL work of the backdrop and the large pictures.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/GlResource.hpp>

// Makes an OpenGL context current for texture work done outside drawing (the library's shared
// one when none is), for as long as it lives.
class GlContextGuard : private sf::GlResource {
private:
    TransientContextLock lock_;
};

// Puts back the 2D texture that was bound when it was created, so the library's own binding survives.
class TextureBindingKeeper {
public:
    TextureBindingKeeper() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_); }
    ~TextureBindingKeeper() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous_)); }

    TextureBindingKeeper(const TextureBindingKeeper&) = delete;
    TextureBindingKeeper& operator=(const TextureBindingKeeper&) = delete;

private:
    GLint previous_ = 0;
};

// Points raw OpenGL drawing at the target's viewport and view, with `model` placing what is
// drawn; call between the target's pushGLStates() and popGLStates().
inline void setUpRawDrawing(const sf::RenderTarget& target, const sf::View& view, const sf::Transform& model)
{
    const sf::IntRect viewport = target.getViewport(view);
    glViewport(viewport.left, static_cast<GLint>(target.getSize().y) - (viewport.top + viewport.height),
               viewport.width, viewport.height);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(view.getTransform().getMatrix());
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(model.getMatrix());
}
