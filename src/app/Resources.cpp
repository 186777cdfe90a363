#include "app/Resources.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept { return std::hash<std::string_view>{}(path); }
};

// Entries are never removed: anything may still point at them until the process ends.
template <typename Resource>
using Cache = std::unordered_map<std::string, std::unique_ptr<Resource>, PathHash, std::equal_to<>>;

// Deliberately never destroyed: textures and buffers must not be released after the
// window's and the audio device's contexts are gone at process exit.
template <typename Resource>
Cache<Resource>& cache()
{
    static auto* entries = new Cache<Resource>;
    return *entries;
}

struct Picture {
    sf::Image pixels;
    sf::Texture texture;
};

const Picture& loadPicture(std::string_view path)
{
    auto& pictures = cache<Picture>();
    if (auto found = pictures.find(path); found != pictures.end())
        return *found->second;

    std::cout << "loadImage(): Loading " << path << std::endl;
    auto picture = std::make_unique<Picture>();
    if (!picture->pixels.loadFromFile(std::string(path)))
        throw std::runtime_error("FATAL ERROR: \"Loading image\"");
    prepareImagePixels(picture->pixels);
    if (!picture->texture.loadFromImage(picture->pixels))
        throw std::runtime_error("FATAL ERROR: \"Loading image\"");
    picture->texture.setSmooth(true);
    return *pictures.emplace(std::string(path), std::move(picture)).first->second;
}

sf::Color multiplied(sf::Color a, sf::Color b)
{
    return sf::Color(a.r * b.r / 255, a.g * b.g / 255, a.b * b.b / 255, a.a * b.a / 255);
}

}  // namespace

void prepareImagePixels(sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            sf::Color c = image.getPixel(x, y);
            if (c.r == colourKey[0] && c.g == colourKey[1] && c.b == colourKey[2] && c.a == 255) {
                c.a = 0;
                image.setPixel(x, y, c);
            }
        }

    if (size.x < 3 || size.y < 3)
        return;
    // Neighbours are read from the keyed picture, never from the result, so the colouring
    // reaches exactly one pixel into the transparent area whatever the visiting order.
    sf::Image coloured = image;
    for (unsigned y = 1; y + 1 < size.y; ++y)
        for (unsigned x = 1; x + 1 < size.x; ++x) {
            if (image.getPixel(x, y).a != 0)
                continue;
            const sf::Color neighbours[4] = {image.getPixel(x, y - 1), image.getPixel(x - 1, y),
                                             image.getPixel(x + 1, y), image.getPixel(x, y + 1)};
            sf::Color colour(255, 255, 255, 0);
            bool touched = false;
            for (const sf::Color& n : neighbours)
                if (n.a != 0) {
                    colour = multiplied(colour, n);
                    touched = true;
                }
            if (touched)
                coloured.setPixel(x, y, colour);
        }
    image = coloured;
}

const sf::Texture& loadImage(std::string_view path)
{
    return loadPicture(path).texture;
}

const sf::Image& loadImagePixels(std::string_view path)
{
    return loadPicture(path).pixels;
}

const sf::SoundBuffer& loadSoundBuffer(std::string_view path)
{
    auto& buffers = cache<sf::SoundBuffer>();
    if (auto found = buffers.find(path); found != buffers.end())
        return *found->second;

    std::cout << "loadSoundBuffer(): Loading " << path << std::endl;
    auto buffer = std::make_unique<sf::SoundBuffer>();
    if (!buffer->loadFromFile(std::string(path)))
        throw std::runtime_error("FATAL ERROR: \"Loading sound buffer\"");
    return *buffers.emplace(std::string(path), std::move(buffer)).first->second;
}

const sf::Font& loadFont(std::string_view path)
{
    auto& fonts = cache<sf::Font>();
    if (auto found = fonts.find(path); found != fonts.end())
        return *found->second;

    std::cout << "loadFont(): Loading " << path << std::endl;
    auto font = std::make_unique<sf::Font>();
    // A missing font is not fatal: the library logs its own error and texts stay blank.
    (void)font->loadFromFile(std::string(path));
    return *fonts.emplace(std::string(path), std::move(font)).first->second;
}
