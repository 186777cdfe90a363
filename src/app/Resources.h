// The three process-wide resource caches (pictures, sound buffers, fonts), keyed by file.
// A resource is loaded on its first request and lives until the process ends, so callers
// hold plain references freely.
#pragma once

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <string>
#include <string_view>

// False where there is no display, and so no OpenGL (checking replays, the bot): pictures are
// then read for their sizes and what they show, no texture is made, nothing is drawn, and no
// text is measured. Set before the first picture is loaded.
extern bool graphicsEnabled;

// The texture a sprite shows. Throws "FATAL ERROR: \"Loading image\": PATH REASON" if the file
// cannot be read.
const sf::Texture& loadImage(std::string_view path);

// The size of a picture loadImage made, also without graphics; any other texture's own size.
sf::Vector2u pictureSize(const sf::Texture& picture);

// A texture of no picture, for sprites that show nothing; also without graphics.
const sf::Texture& blankTexture();

// The prepared pixels behind loadImage(path), for code that reads pictures pixel by pixel: a
// copy read back from the texture, as the cache keeps no pixels of its own.
sf::Image loadImagePixels(std::string_view path);

// A picture file read whole and decoded as it is, outside the cache and without the colour key
// (the full-screen pictures, the HUD's frame, the logos). False, with the reason worded to follow
// the path in `problem`, when it is no plain file of a picture's size or no picture at all.
bool readPictureFile(std::string_view path, sf::Image& pixels, std::string& problem);

// Smoothed or sharp scaling for every picture loaded by loadImage, now and later.
void setCachedPicturesSmooth(bool smooth);

class PictureCoverage;

// What the pixels of a picture loaded by loadImage show; null for any other texture.
const PictureCoverage* pictureCoverage(const sf::Texture& texture);

// Throws "FATAL ERROR: \"Loading sound buffer\"" if the file cannot be read; nothing is kept then.
const sf::SoundBuffer& loadSoundBuffer(std::string_view path);

// Frees every cached sound buffer, so the audio device can close at exit; call once no sound
// plays any more (after the sound pool's shutdown).
void releaseSoundBuffers();

// The font every text of the game uses.
inline constexpr const char* gameFontPath = "./fonts/abcde.fgh";

// Never throws: a font that fails to load is kept empty and texts drawn with it stay blank.
const sf::Font& loadFont(std::string_view path);

// The colour that turns transparent at load.
inline constexpr sf::Uint8 colourKey[3] = {255, 128, 64};

// What loading does to a picture's pixels: the colour key, then the transparent pixels
// next to opaque ones take their neighbours' colour so smoothed edges don't bleed white.
void prepareImagePixels(sf::Image& image);
