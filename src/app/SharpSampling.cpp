#include "app/SharpSampling.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <cmath>

namespace {

// The largest scale still drawn sharp: a block's picture stretched over one pixel more.
constexpr float largestSharpScale = 65.0f / 64.0f;
constexpr float tolerance = 1e-4f;

bool sharpDrawing = false;

bool unitScale(float scale)
{
    const float size = std::abs(scale);
    return size > 1 - tolerance && size < largestSharpScale + tolerance;
}

// Sampler objects came with OpenGL 3.3; the library itself never binds one, so a bound sampler
// overrides the texture's own filtering only while this file wants it to.
using GenSamplers = void (*)(GLsizei, GLuint*);
using BindSampler = void (*)(GLuint, GLuint);
using SamplerParameteri = void (*)(GLuint, GLenum, GLint);

struct NearestSampler {
    BindSampler bind = nullptr;
    GLuint id = 0;
};

// Made once, in whichever context draws first: sampler objects belong to every context that
// shares with the library's own, as the window's do.
const NearestSampler& nearestSampler()
{
    static const NearestSampler sampler = [] {
        NearestSampler made;
        // The entry points can be found where the driver cannot run them.
        if (!sf::Context::isExtensionAvailable("GL_ARB_sampler_objects"))
            return made;
        const auto gen = reinterpret_cast<GenSamplers>(sf::Context::getFunction("glGenSamplers"));
        const auto bind = reinterpret_cast<BindSampler>(sf::Context::getFunction("glBindSampler"));
        const auto parameter = reinterpret_cast<SamplerParameteri>(sf::Context::getFunction("glSamplerParameteri"));
        if (!gen || !bind || !parameter)
            return made;
        gen(1, &made.id);
        if (made.id == 0)
            return made;
        parameter(made.id, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        parameter(made.id, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        parameter(made.id, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        parameter(made.id, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        made.bind = bind;
        return made;
    }();
    return sampler;
}

bool onePixelPerUnit(const sf::RenderTarget& target, const sf::View& view)
{
    if (std::fmod(std::abs(view.getRotation()), 360.0f) > tolerance)
        return false;
    const sf::IntRect viewport = target.getViewport(view);
    return std::abs(static_cast<float>(viewport.width) - view.getSize().x) < tolerance &&
           std::abs(static_cast<float>(viewport.height) - view.getSize().y) < tolerance;
}

}  // namespace

SharpDrawing::SharpDrawing() : was_(sharpDrawing)
{
    sharpDrawing = true;
}

SharpDrawing::~SharpDrawing()
{
    sharpDrawing = was_;
}

bool drawnSharp(const sf::RenderTarget& target, const sf::Transform& transform)
{
    if (!sharpDrawing)
        return false;
    // Column-major: [0] and [5] scale, [1] and [4] turn or shear.
    const float* matrix = transform.getMatrix();
    if (std::abs(matrix[1]) > tolerance || std::abs(matrix[4]) > tolerance)
        return false;
    return unitScale(matrix[0]) && unitScale(matrix[5]) && onePixelPerUnit(target, target.getView());
}

sf::View onWholePixels(const sf::RenderTarget& target, const sf::View& view)
{
    if (!onePixelPerUnit(target, view))
        return view;
    const sf::Vector2f size = view.getSize();
    const sf::Vector2f corner = view.getCenter() - size / 2.0f;
    sf::View moved = view;
    moved.setCenter(std::round(corner.x) + size.x / 2, std::round(corner.y) + size.y / 2);
    return moved;
}

SharpSampling::SharpSampling(bool sharp)
{
    if (!sharp)
        return;
    const NearestSampler& sampler = nearestSampler();
    if (!sampler.bind)
        return;
    sampler.bind(0, sampler.id);
    bound_ = true;
}

SharpSampling::~SharpSampling()
{
    if (bound_)
        nearestSampler().bind(0, 0);
}
