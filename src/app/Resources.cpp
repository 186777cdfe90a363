#include "app/Resources.h"

#include "app/DataFiles.h"
#include "app/InputFile.h"
#include "app/LocalisedFiles.h"
#include "app/PictureCoverage.h"

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

bool graphicsEnabled = true;

namespace {

// Far beyond any picture, sound or font of the game; a larger file is not one of them.
constexpr std::uintmax_t largestAsset = 256u << 20;

// Throws the loader's fatal error with the reason when the file may not be read.
void checkAsset(std::string_view path, const char* error, const char* what)
{
    std::string problem;
    if (!checkInputFile(dataFile(path), largestAsset, what, problem))
        throw std::runtime_error(std::string("FATAL ERROR: \"") + error + "\": " + std::string(path) + " " + problem);
}

struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept { return std::hash<std::string_view>{}(path); }
};

// A relative path names a different file in every working directory, so a request is known by
// the directory it was made in and the path as given, and a file by its absolute, normalised
// path: "x.png", "./x.png" and the full path of one file share one load.
template <typename Resource>
struct Cache {
    struct Entry {
        std::unique_ptr<Resource> resource;
        std::uint64_t load;       // the count of loads before it, of every kind
        bool keptForRun = false;  // no scope lets it go
    };
    std::unordered_map<std::string, Entry, PathHash, std::equal_to<>> byFile;
    std::unordered_map<std::string, Resource*, PathHash, std::equal_to<>> byRequest;
};

std::uint64_t loads = 0;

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
    entries.byRequest.emplace(std::string(requestKey(path)), found->second.resource.get());
    return found->second.resource.get();
}

template <typename Resource>
Resource& keep(std::string_view path, std::unique_ptr<Resource> loaded)
{
    Cache<Resource>& entries = cache<Resource>();
    Resource& kept = *entries.byFile.emplace(fileKey(path), typename Cache<Resource>::Entry{std::move(loaded), loads++})
                          .first->second.resource;
    entries.byRequest.emplace(std::string(requestKey(path)), &kept);
    return kept;
}

// Lets go of what was loaded since `from` and is not kept for the run; `forget` sees each first.
template <typename Resource, typename Forget>
std::size_t releaseLoadedSince(std::uint64_t from, Forget forget)
{
    Cache<Resource>& entries = cache<Resource>();
    std::unordered_set<const Resource*> gone;
    for (auto entry = entries.byFile.begin(); entry != entries.byFile.end();) {
        if (entry->second.load < from || entry->second.keptForRun) {
            ++entry;
            continue;
        }
        forget(*entry->second.resource);
        gone.insert(entry->second.resource.get());
        entry = entries.byFile.erase(entry);
    }
    std::erase_if(entries.byRequest, [&](const auto& request) { return gone.count(request.second) != 0; });
    return gone.size();
}

// The cached pictures by the textures sprites draw them with, for what a sprite shows.
std::unordered_map<const sf::Texture*, const Picture*>& picturesByTexture()
{
    static auto* byTexture = new std::unordered_map<const sf::Texture*, const Picture*>;
    return *byTexture;
}

bool picturesSmooth = true;

sf::Image preparedPixels(std::string_view path)
{
    sf::Image pixels;
    if (std::string problem; !readPictureFile(path, pixels, problem))
        throw std::runtime_error("FATAL ERROR: \"Loading image\": " + std::string(path) + " " + problem);
    prepareImagePixels(pixels);
    return pixels;
}

std::unique_ptr<sf::Texture> uploaded(std::string_view path, const sf::Image& pixels)
{
    // Without a display the library cannot even construct a texture: its constructor makes the
    // shared OpenGL context, which needs an X connection.
    if (!graphicsEnabled)
        return nullptr;
    auto texture = std::make_unique<sf::Texture>();
    if (!texture->loadFromImage(pixels))
        throw std::runtime_error("FATAL ERROR: \"Loading image\": " + std::string(path) + " is too large a picture");
    texture->setSmooth(picturesSmooth);
    return texture;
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

bool readPictureFile(std::string_view asked, sf::Image& pixels, std::string& problem)
{
    const std::string_view path = localisedFile(asked);
    // Read through the checked file, never opened again by name, so nothing can be put in its place.
    const std::optional<std::string> bytes = readInputFile(dataFile(path), largestAsset, "picture", problem);
    if (!bytes)
        return false;
    if (bytes->empty() || !pixels.loadFromMemory(bytes->data(), bytes->size())) {
        problem = "is no picture it can read";
        return false;
    }
    return true;
}

Picture::Picture(sf::Vector2u size, std::unique_ptr<sf::Texture> texture, PictureCoverage coverage)
    : size_(size), texture_(std::move(texture)), coverage_(std::move(coverage))
{
}

void Picture::setSmooth(bool smooth) const
{
    if (texture_)
        texture_->setSmooth(smooth);
}

const Picture& loadImage(std::string_view asked)
{
    const std::string_view path = localisedFile(asked);
    if (const Picture* found = cached<Picture>(path))
        return *found;

    std::cout << "loadImage(): Loading " << path << std::endl;
    const sf::Image pixels = preparedPixels(path);
    const Picture& kept =
        keep(path, std::make_unique<Picture>(pixels.getSize(), uploaded(path, pixels), PictureCoverage(pixels)));
    if (kept.texture())
        picturesByTexture().emplace(kept.texture(), &kept);
    return kept;
}

const Picture& blankPicture()
{
    static const Picture& blank =
        *new Picture({0, 0}, graphicsEnabled ? std::make_unique<sf::Texture>() : nullptr, PictureCoverage());
    return blank;
}

void showPicture(sf::Sprite& sprite, const Picture& picture, bool resetRect)
{
    if (picture.texture()) {
        sprite.setTexture(*picture.texture(), resetRect);
        return;
    }
    if (resetRect)
        sprite.setTextureRect({0, 0, static_cast<int>(picture.size().x), static_cast<int>(picture.size().y)});
}

void setCachedPicturesSmooth(bool smooth)
{
    picturesSmooth = smooth;
    for (auto& [file, entry] : cache<Picture>().byFile)
        entry.resource->setSmooth(smooth);
}

sf::Image loadImagePixels(std::string_view path)
{
    const Picture& picture = loadImage(path);
    return picture.texture() ? picture.texture()->copyToImage() : preparedPixels(path);
}

const PictureCoverage* pictureCoverage(const sf::Texture& texture)
{
    const auto found = picturesByTexture().find(&texture);
    return found == picturesByTexture().end() ? nullptr : &found->second->coverage();
}

const sf::SoundBuffer& loadSoundBuffer(std::string_view asked)
{
    const std::string_view path = localisedFile(asked);
    if (const sf::SoundBuffer* found = cached<sf::SoundBuffer>(path))
        return *found;

    std::cout << "loadSoundBuffer(): Loading " << path << std::endl;
    checkAsset(path, "Loading sound buffer", "sound");
    auto buffer = std::make_unique<sf::SoundBuffer>();
    if (!buffer->loadFromFile(dataFile(path)))
        throw std::runtime_error("FATAL ERROR: \"Loading sound buffer\": " + std::string(path) +
                                 " is no sound it can read");
    return keep(path, std::move(buffer));
}

bool openMusicTrack(sf::Music& music, std::string_view path, std::string& problem)
{
    constexpr std::uintmax_t longestTrack = 1u << 30;
    if (!checkInputFile(dataFile(path), longestTrack, "music track", problem))
        return false;
    if (music.openFromFile(dataFile(path)))
        return true;
    problem = "is no music it can play";
    return false;
}

const sf::Font& loadFont(std::string_view path)
{
    if (const sf::Font* found = cached<sf::Font>(path))
        return *found;

    std::cout << "loadFont(): Loading " << path << std::endl;
    auto font = std::make_unique<sf::Font>();
    // A missing font is not fatal: the library logs its own error and texts stay blank.
    std::string problem;
    if (std::filesystem::exists(dataFile(path)) && !checkInputFile(dataFile(path), largestAsset, "font", problem))
        std::cerr << "loadFont(): " << path << " " << problem << std::endl;
    else
        (void)font->loadFromFile(dataFile(path));
    return keep(path, std::move(font));
}

ResourceScope::ResourceScope() : from_(loads) {}

ResourceScope::~ResourceScope()
{
    const std::size_t pictures = releaseLoadedSince<Picture>(from_, [](const Picture& picture) {
        if (picture.texture())
            picturesByTexture().erase(picture.texture());
    });
    const std::size_t sounds = releaseLoadedSince<sf::SoundBuffer>(from_, [](const sf::SoundBuffer&) {});
    if (pictures + sounds == 0)
        return;
    // Freed pictures lie between what stays; without this their pages stay with the process.
    malloc_trim(0);
    std::cout << "ResourceScope: let go of " << pictures << " pictures and " << sounds << " sounds" << std::endl;
}

void keepPictureForRun(const Picture& picture)
{
    for (auto& [file, entry] : cache<Picture>().byFile)
        if (entry.resource.get() == &picture)
            entry.keptForRun = true;
}

std::size_t loadedPictureCount()
{
    return cache<Picture>().byFile.size();
}

std::size_t loadedSoundBufferCount()
{
    return cache<sf::SoundBuffer>().byFile.size();
}

void releaseSoundBuffers()
{
    Cache<sf::SoundBuffer>& buffers = cache<sf::SoundBuffer>();
    buffers.byRequest.clear();
    buffers.byFile.clear();
}
