// The three process-wide resource caches (pictures, sound buffers, fonts), keyed by file.
// A resource is loaded on its first request and lives until the process ends, or, when first
// loaded inside a ResourceScope, until that scope ends; callers hold plain references freely
// within those lives.
#pragma once

#include "app/PictureCoverage.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// False where there is no display, and so no OpenGL (checking replays, the bot): pictures are
// then read for their sizes and what they show, no texture is made, nothing is drawn, and no
// text is measured. Set before the first picture is loaded.
extern bool graphicsEnabled;

// A picture of the image cache: its size and what its pixels show, and with graphics the
// texture a sprite draws it from. The pixels themselves are let go once uploaded.
class Picture {
public:
    Picture(sf::Vector2u size, std::unique_ptr<sf::Texture> texture, PictureCoverage coverage);

    sf::Vector2u size() const { return size_; }
    // Null without graphics: then nothing is drawn.
    const sf::Texture* texture() const { return texture_.get(); }
    const PictureCoverage& coverage() const { return coverage_; }

    // Smoothed or sharp scaling of its texture.
    void setSmooth(bool smooth) const;

private:
    sf::Vector2u size_;
    std::unique_ptr<sf::Texture> texture_;
    PictureCoverage coverage_;
};

// The picture of the language in use where there is one (see localisedFile). Throws
// "FATAL ERROR: \"Loading image\": PATH REASON" if the file cannot be read.
const Picture& loadImage(std::string_view path);

// A picture of no pixels, for sprites that show nothing.
const Picture& blankPicture();

// The sprite shows the picture, the whole of it when `resetRect`. Without graphics the sprite
// gets the picture's rectangle and no texture, so its size is still the picture's.
void showPicture(sf::Sprite& sprite, const Picture& picture, bool resetRect = true);

// The prepared pixels behind loadImage(path), for code that reads pictures pixel by pixel: a
// copy read back from the texture, as the cache keeps no pixels of its own.
sf::Image loadImagePixels(std::string_view path);

// A picture file read whole and decoded as it is, outside the cache and without the colour key
// (the full-screen pictures, the HUD's frame, the logos). False, with the reason worded to follow
// the path in `problem`, when it is no plain file of a picture's size or no picture at all.
bool readPictureFile(std::string_view path, sf::Image& pixels, std::string& problem);

// Smoothed or sharp scaling for every picture loaded by loadImage, now and later.
void setCachedPicturesSmooth(bool smooth);

// What the pixels of a picture loaded by loadImage show, from the texture a sprite draws it
// with; null for any other texture.
const PictureCoverage* pictureCoverage(const sf::Texture& texture);

// Pictures and sound buffers first loaded while a scope lives (a menu's, a cutscene's, a level's)
// are let go when it ends, and their memory handed back to the system; asked for again, they are
// loaded again. Whatever holds one of them must end before the scope does. What was loaded
// before the scope began, and what is kept for the run, stays.
class ResourceScope {
public:
    ResourceScope();
    ~ResourceScope();

    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    std::uint64_t from_;  // the load count when it began
};

// The picture stays loaded for the rest of the run, whatever scope loaded it: something that
// lives as long (the particles' atlas) knows it by its address.
void keepPictureForRun(const Picture& picture);

// How many pictures and sound buffers are loaded now.
std::size_t loadedPictureCount();
std::size_t loadedSoundBufferCount();

// Throws "FATAL ERROR: \"Loading sound buffer\"" if the file cannot be read; nothing is kept then.
const sf::SoundBuffer& loadSoundBuffer(std::string_view path);

// Frees every cached sound buffer, so the audio device can close at exit; call once no sound
// plays any more (after the sound pool's shutdown).
void releaseSoundBuffers();

// Opens a music track to stream, once it is known to be a plain file of a track's size: a FIFO
// in its place would hold the game. False with the reason when it cannot be played.
bool openMusicTrack(sf::Music& music, std::string_view path, std::string& problem);

// The font every text of the game uses.
inline constexpr const char* gameFontPath = "./fonts/abcde.fgh";

// Never throws: a font that fails to load is kept empty and texts drawn with it stay blank.
const sf::Font& loadFont(std::string_view path);

// The colour that turns transparent at load.
inline constexpr sf::Uint8 colourKey[3] = {255, 128, 64};

// What loading does to a picture's pixels: the colour key, then the transparent pixels
// next to opaque ones take their neighbours' colour so smoothed edges don't bleed white.
void prepareImagePixels(sf::Image& image);
