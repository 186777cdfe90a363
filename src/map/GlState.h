// Small guards for the raw OpenGL work of the backdrop and the large pictures.
#pragma once

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <optional>

// Makes some OpenGL context current for texture work done outside drawing; textures are
// shared between the library's contexts, so any will do.
class GlContextGuard {
public:
    GlContextGuard()
    {
        if (sf::Context::getActiveContextId() == 0)
            own_.emplace();
    }

private:
    std::optional<sf::Context> own_;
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
