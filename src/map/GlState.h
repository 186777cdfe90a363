// Small guards for the raw OpenGL work of the backdrop and the large pictures.
#pragma once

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
