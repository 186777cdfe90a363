// Pictures larger than the graphics card's biggest texture (full-screen screens, the HUD frame),
// cut into a grid of textures, and the drawable that shows them side by side.
#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Window/GlResource.hpp>

#include <string>
#include <vector>

// Being a GlResource keeps the library's shared context, and with it the textures, alive.
class BigImage : private sf::GlResource {
public:
    // A maximum texture size of 0 asks the graphics card.
    explicit BigImage(int maxTextureSize = 0);
    ~BigImage();

    BigImage(const BigImage&) = delete;
    BigImage& operator=(const BigImage&) = delete;

    // Keep the pixel copies after upload (so UpdateTextures can run again); off in every use.
    void setCachePixels(bool cache) { cachePixels = cache; }
    // Linear filtering, with texture coordinates inset by half a pixel so pieces don't bleed.
    void setSmooth(bool smoothed) { smooth = smoothed; }

    // False, after logging nothing of its own, with the reason worded to follow the path in
    // `problem`, when the file is no plain file of a picture's size or cannot be decoded.
    bool LoadFromFile(const std::string& path, std::string& problem);
    // RGBA pixels, row by row; whatever was loaded before is cleared first.
    void LoadFromPixels(const sf::Uint8* pixels, int width, int height);

    bool CreateTextures();
    bool UpdateTextures(bool force);

    // Makes a piece's texture current for raw drawing; a piece outside the grid only logs.
    void Bind(int column, int row);
    // Leaves the outputs untouched (and logs) for a piece outside the grid.
    void GetSubImageSize(int column, int row, int& width, int& height) const;

    struct TexCoords {
        float left, top, right, bottom;
    };
    // Texture coordinates of a pixel rectangle inside one piece.
    TexCoords GetTexCoords(int column, int row, int left, int top, int right, int bottom) const;

    // Deletes the textures and pixels and forgets the picture.
    void Clear();

    int CountX() const { return countX; }
    int CountY() const { return countY; }
    bool IsLoaded() const { return loaded; }

private:
    struct SubImage {
        std::vector<sf::Uint8> pixels;  // RGBA rows; emptied after upload unless cachePixels
        bool needsUpdate = false;
        unsigned texture = 0;           // OpenGL texture name, 0 = none
        int width = 0;
        int height = 0;
        int textureWidth = 0;           // padded to a power of two where the card needs it
        int textureHeight = 0;
    };

    const SubImage* piece(int column, int row) const;
    // Uploads the pieces that changed; false on a piece without texture unless told to go on.
    bool uploadPending(bool stopOnMissingTexture);
    void deleteTextures();

    int maxTextureSize;  // 0: the card's
    int countX = 0;      // piece columns
    int countY = 0;      // piece rows
    int subWidth = 0;    // size of a full piece
    int subHeight = 0;
    int width = 0;       // the whole picture
    int height = 0;
    bool cachePixels = false;
    bool smooth = true;
    bool loaded = false;
    std::vector<SubImage> subImages;  // row-major: column + row * countX
};

// Draws a BigImage, piece by piece, at its position; draws nothing without an image.
class BigSprite : public sf::Drawable, public sf::Transformable {
public:
    BigSprite() = default;
    explicit BigSprite(BigImage& image) : image_(&image) {}

    void setImage(BigImage* image) { image_ = image; }

    // Multiplies every piece, alpha included, like a sprite's colour; what a fade changes.
    void setColor(sf::Color color) { color_ = color; }
    sf::Color getColor() const { return color_; }

    // Draws the picture's rows [firstRow, endRow) alone, the same pixels there as drawing it
    // whole; without blending when `opaque`, which gives the same pixels only where those rows
    // and the rows next to them are opaque.
    void drawRows(sf::RenderTarget& target, int firstRow, int endRow, bool opaque) const;

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    void render(sf::RenderTarget& target, const sf::Transform& transform, int firstRow, int endRow, bool opaque) const;

    BigImage* image_ = nullptr;        // not owned; its owner keeps it alive while the sprite is drawn
    sf::Color color_ = sf::Color::White;
};
