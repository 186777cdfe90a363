#include "app/Resources.h"

#include "app/DataFiles.h"
#include "app/PictureCoverage.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept { return std::hash<std::string_view>{}(path); }
};

// A relative path names a different file in every working directory, so a request is known by
// the directory it was made in and the path as given, and a file by its absolute, normalised
// path: "x.png", "./x.png" and the full path of one file share one load.
template <typename Resource>
struct Cache {
    std::unordered_map<std::string, std::unique_ptr<Resource>, PathHash, std::equal_to<>> byFile;
    std::unordered_map<std::string, Resource*, PathHash, std::equal_to<>> byRequest;
};

// Deliberately never destroyed: textures must not be released after the window's context is
// gone at process exit (the sound buffers are let go earlier, by releaseSoundBuffers).
template <typename Resource>
Cache<Resource>& cache()
{
    static auto* entries = new Cache<Resource>;
    return *entries;
}

// The working directory and the path, in one buffer reused by every request, so that a repeated
// request costs a lookup and no allocation.
std::string_view requestKey(std::string_view path)
{
    static std::string key;
    static std::vector<char> directory(512);
    key.clear();
    if (!path.starts_with('/')) {
        while (!getcwd(directory.data(), directory.size())) {
            if (errno != ERANGE) {
                directory[0] = '\0';  // a removed directory: the path alone, as a last resort
                break;
            }
            directory.resize(directory.size() * 2);
        }
        key += directory.data();
        key += '\0';
    }
    key += path;
    return key;
}

// Links are followed as far as the path exists, so a linked file and its target share one load.
std::string fileKey(std::string_view path)
{
    const std::filesystem::path name = dataFile(path);
    std::error_code failed;
    std::filesystem::path file = std::filesystem::weakly_canonical(name, failed);
    if (failed)
        file = std::filesystem::absolute(name, failed).lexically_normal();
    return failed ? name.string() : file.string();
}

template <typename Resource>
Resource* cached(std::string_view path)
{
    Cache<Resource>& entries = cache<Resource>();
    if (auto found = entries.byRequest.find(requestKey(path)); found != entries.byRequest.end())
        return found->second;
    auto found = entries.byFile.find(fileKey(path));
    if (found == entries.byFile.end())
        return nullptr;
    entries.byRequest.emplace(std::string(requestKey(path)), found->second.get());
    return found->second.get();
}

template <typename Resource>
Resource& keep(std::string_view path, std::unique_ptr<Resource> loaded)
{
    Cache<Resource>& entries = cache<Resource>();
    Resource& kept = *entries.byFile.emplace(fileKey(path), std::move(loaded)).first->second;
    entries.byRequest.emplace(std::string(requestKey(path)), &kept);
    return kept;
}

// The pixels themselves are let go once uploaded: the renderer keeps its own copy in memory.
struct Picture {
    sf::Texture texture;
    PictureCoverage coverage;
};

// The cached pictures by their textures, for drawing that asks what a sprite's picture shows.
std::unordered_map<const sf::Texture*, const PictureCoverage*>& coverages()
{
    static auto* byTexture = new std::unordered_map<const sf::Texture*, const PictureCoverage*>;
    return *byTexture;
}

bool picturesSmooth = true;

const Picture& loadPicture(std::string_view path)
{
    if (const Picture* found = cached<Picture>(path))
        return *found;

    std::cout << "loadImage(): Loading " << path << std::endl;
    auto picture = std::make_unique<Picture>();
    sf::Image pixels;
    if (!pixels.loadFromFile(dataFile(path)))
        throw std::runtime_error("FATAL ERROR: \"Loading image\"");
    prepareImagePixels(pixels);
    if (!picture->texture.loadFromImage(pixels))
        throw std::runtime_error("FATAL ERROR: \"Loading image\"");
    picture->texture.setSmooth(picturesSmooth);
    picture->coverage = PictureCoverage(pixels);
    const Picture& kept = keep(path, std::move(picture));
    coverages().emplace(&kept.texture, &kept.coverage);
    return kept;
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

void setCachedPicturesSmooth(bool smooth)
{
    picturesSmooth = smooth;
    for (auto& [file, picture] : cache<Picture>().byFile)
        picture->texture.setSmooth(smooth);
}

sf::Image loadImagePixels(std::string_view path)
{
    return loadPicture(path).texture.copyToImage();
}

const PictureCoverage* pictureCoverage(const sf::Texture& texture)
{
    const auto found = coverages().find(&texture);
    return found == coverages().end() ? nullptr : found->second;
}

const sf::SoundBuffer& loadSoundBuffer(std::string_view path)
{
    if (const sf::SoundBuffer* found = cached<sf::SoundBuffer>(path))
        return *found;

    std::cout << "loadSoundBuffer(): Loading " << path << std::endl;
    auto buffer = std::make_unique<sf::SoundBuffer>();
    if (!buffer->loadFromFile(dataFile(path)))
        throw std::runtime_error("FATAL ERROR: \"Loading sound buffer\"");
    return keep(path, std::move(buffer));
}

const sf::Font& loadFont(std::string_view path)
{
    if (const sf::Font* found = cached<sf::Font>(path))
        return *found;

    std::cout << "loadFont(): Loading " << path << std::endl;
    auto font = std::make_unique<sf::Font>();
    // A missing font is not fatal: the library logs its own error and texts stay blank.
    (void)font->loadFromFile(dataFile(path));
    return keep(path, std::move(font));
}

void releaseSoundBuffers()
{
    Cache<sf::SoundBuffer>& buffers = cache<sf::SoundBuffer>();
    buffers.byRequest.clear();
    buffers.byFile.clear();
}
