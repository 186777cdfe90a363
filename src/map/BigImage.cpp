/*
 * Cuts a picture into a grid of OpenGL textures and draws them edge to edge as one. Loading copies
 * each piece's pixels into a buffer of its own and marks it pending, then creates empty textures
 * and uploads the pending buffers into them. Drawing walks the same grid, asking for each piece's
 * size and texture coordinates before binding it and emitting a quad. The grid, its sizes and the
 * loaded flag are filled and cleared together, so a failed upload leaves an empty image.
 */
#include "map/BigImage.h"

#include "app/Resources.h"
#include "map/GlState.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Context.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <limits>

namespace {

// Cards without non-power-of-two textures need each texture side rounded up.
int validTextureSize(int size)
{
    static const bool anySize = sf::Context::isExtensionAvailable("GL_ARB_texture_non_power_of_two");
    if (anySize)
        return size;
    // Doubles until the size fits: 300 becomes 512, while 256 stays 256.
    int power = 1;
    while (power < size)
        power *= 2;
    return power;
}

}  // namespace

BigImage::BigImage(int maxTextureSize) : maxTextureSize(maxTextureSize) {}

BigImage::~BigImage()
{
    Clear();
}

bool BigImage::LoadFromFile(const std::string& path, std::string& problem)
{
    // Cleared before reading, so a file that cannot be read leaves an empty image and not the
    // previous picture.
    Clear();
    sf::Image picture;
    if (!readPictureFile(path, picture, problem))
        return false;
    LoadFromPixels(picture.getPixelsPtr(), static_cast<int>(picture.getSize().x),
                   static_cast<int>(picture.getSize().y));
    return true;
}

void BigImage::LoadFromPixels(const sf::Uint8* pixels, int pictureWidth, int pictureHeight)
{
    GlContextGuard context;
    Clear();  // the pieces of an earlier load still own their textures
    width = pictureWidth;
    height = pictureHeight;
    const int largest = maxTextureSize > 0 ? maxTextureSize : static_cast<int>(sf::Texture::getMaximumSize());
    subWidth = validTextureSize(largest);
    subHeight = validTextureSize(largest);

    // Rounds up, so a remainder gets a piece of its own: a width of 2500 with pieces of 1024 gives
    // three columns, the last 452 wide. A width of 2048 gives two, and the last is a full piece.
    countX = width / subWidth + (width % subWidth ? 1 : 0);
    countY = height / subHeight + (height % subHeight ? 1 : 0);
    const int lastWidth = width % subWidth ? width % subWidth : subWidth;
    const int lastHeight = height % subHeight ? height % subHeight : subHeight;

    subImages.assign(static_cast<std::size_t>(countX) * countY, SubImage());
    for (int row = 0; row < countY; ++row)
        for (int column = 0; column < countX; ++column) {
            SubImage& sub = subImages[column + row * countX];
            sub.width = column == countX - 1 ? lastWidth : subWidth;
            sub.height = row == countY - 1 ? lastHeight : subHeight;
            sub.pixels.resize(static_cast<std::size_t>(sub.width) * sub.height * 4);
            for (int y = 0; y < sub.height; ++y) {
                const std::size_t from = (static_cast<std::size_t>(row * subHeight + y) * width + column * subWidth) * 4;
                std::memcpy(&sub.pixels[static_cast<std::size_t>(y) * sub.width * 4], pixels + from,
                            static_cast<std::size_t>(sub.width) * 4);
            }
            sub.needsUpdate = true;
        }

    // Set before the textures are made, because CreateTextures calls Clear on failure and that
    // must have the last word on this flag.
    loaded = true;
    CreateTextures();
    if (!cachePixels)
        for (SubImage& sub : subImages)
            std::vector<sf::Uint8>().swap(sub.pixels);
}

bool BigImage::CreateTextures()
{
    GlContextGuard context;
    {
        TextureBindingKeeper binding;
        for (SubImage& sub : subImages) {
            // A texture already here means a second call without Clear between. The whole image is
            // dropped, and the return must follow at once because Clear empties the vector this
            // loop walks.
            if (sub.texture != 0) {
                std::cout << "BigImage::CreateTextures(): Texture already exists!" << std::endl;
                Clear();
                return false;
            }
            // The texture may be larger than the piece: 452 pixels take a 512 texture where powers
            // of two are needed. GetTexCoords divides by this padded size.
            sub.textureWidth = validTextureSize(sub.width);
            sub.textureHeight = validTextureSize(sub.height);
            GLuint name = 0;
            glGenTextures(1, &name);
            sub.texture = name;
            glBindTexture(GL_TEXTURE_2D, name);
            // The null pointer only reserves storage. uploadPending fills the piece's part later,
            // and any padding stays undefined.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sub.textureWidth, sub.textureHeight, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            // Clamping keeps filtering at a piece's border from blending in the opposite border.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // The filter is fixed here, while GetTexCoords reads the smooth flag on every call, so
            // setSmooth belongs before loading. The minifying filter must be set in either case,
            // since OpenGL's default expects mipmaps that these textures lack.
            const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
    }
    if (!UpdateTextures(true)) {
        Clear();
        return false;
    }
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    if (!cachePixels)
        for (SubImage& sub : subImages)
            std::vector<sf::Uint8>().swap(sub.pixels);
    return true;
}

bool BigImage::UpdateTextures(bool force)
{
    // Without caching the buffers are emptied after the first upload, so there is nothing left to
    // send. CreateTextures forces its way past this test while they are still full.
    if (!force && !cachePixels) {
        std::cout << "BigImage::UpdateTextures(): This image does not cache pixels!" << std::endl;
        return false;
    }
    GlContextGuard context;
    TextureBindingKeeper binding;
    return uploadPending(true);
}

bool BigImage::uploadPending(bool stopOnMissingTexture)
{
    for (SubImage& sub : subImages) {
        if (!sub.needsUpdate)
            continue;
        if (sub.texture == 0) {
            std::cout << "BigImage::UpdateTextures(): Texture doesn't exist!" << std::endl;
            if (stopOnMissingTexture)
                return false;
            continue;
        }
        sub.needsUpdate = false;
        glBindTexture(GL_TEXTURE_2D, sub.texture);
        // Four bytes per pixel make every line a multiple of four, so this alignment matches the
        // tightly packed buffers.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sub.width, sub.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        sub.pixels.data());
    }
    return true;
}

const BigImage::SubImage* BigImage::piece(int column, int row) const
{
    // Column and row are checked separately, so a column past the edge never lands on the next row.
    if (column < 0 || row < 0 || column >= countX || row >= countY)
        return nullptr;
    return &subImages[column + row * countX];
}

void BigImage::Bind(int column, int row)
{
    // The inner block ends the keeper before the piece is bound below, as that binding has to
    // outlast this call for the caller's quads.
    if (loaded && cachePixels) {
        TextureBindingKeeper binding;
        uploadPending(false);
    }
    const SubImage* sub = piece(column, row);
    if (!sub) {
        std::cout << "BigImage::Bind(): Index out of bounds" << std::endl;
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, sub->texture);
}

void BigImage::GetSubImageSize(int column, int row, int& pieceWidth, int& pieceHeight) const
{
    const SubImage* sub = piece(column, row);
    if (!sub) {
        std::cout << "BigImage::GetSubImageSize(): Index out of bounds" << std::endl;
        return;
    }
    pieceWidth = sub->width;
    pieceHeight = sub->height;
}

BigImage::TexCoords BigImage::GetTexCoords(int column, int row, int left, int top, int right, int bottom) const
{
    const SubImage* sub = piece(column, row);
    if (!sub || sub->textureWidth == 0 || sub->textureHeight == 0)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    // Dividing by the texture's size keeps padding out of view: a whole piece 100 wide in a
    // texture of 128 runs from 0.5/128 to 99.5/128 when smooth.
    const float w = static_cast<float>(sub->textureWidth);
    const float h = static_cast<float>(sub->textureHeight);
    // Half a pixel in from every edge keeps linear filtering from reaching past the piece.
    const float inset = smooth ? 0.5f : 0.0f;
    return {(left + inset) / w, (top + inset) / h, (right - inset) / w, (bottom - inset) / h};
}

void BigImage::deleteTextures()
{
    bool any = false;
    for (const SubImage& sub : subImages)
        any = any || sub.texture != 0;
    // Leaving early spares an image that was never loaded, or is already cleared, from asking for
    // an OpenGL context.
    if (!any)
        return;
    GlContextGuard context;
    for (SubImage& sub : subImages)
        if (sub.texture != 0) {
            GLuint name = sub.texture;
            glDeleteTextures(1, &name);
            sub.texture = 0;
        }
}

void BigImage::Clear()
{
    // Must come first: the texture names live in subImages, and emptying that would lose them
    // undeleted. The size limit, smoothing and caching settings survive a Clear.
    deleteTextures();
    subImages.clear();
    countX = countY = subWidth = subHeight = width = height = 0;
    loaded = false;
}

void BigSprite::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    // Of the render states only the transform is used; a blend mode or shader passed in has no
    // effect.
    render(target, states.transform * getTransform(), 0, std::numeric_limits<int>::max(), false);
}

void BigSprite::drawRows(sf::RenderTarget& target, int firstRow, int endRow, bool opaque) const
{
    render(target, getTransform(), firstRow, endRow, opaque);
}

void BigSprite::render(sf::RenderTarget& target, const sf::Transform& transform, int firstRow, int endRow,
                       bool opaque) const
{
    if (!image_ || !image_->IsLoaded() || firstRow >= endRow)
        return;

    target.pushGLStates();
    setUpRawDrawing(target, target.getView(), transform);
    if (opaque)
        glDisable(GL_BLEND);
    glColor4ub(color_.r, color_.g, color_.b, color_.a);

    int y = 0;
    for (int row = 0; row < image_->CountY(); ++row) {
        int x = 0;
        int rowHeight = 0;
        for (int column = 0; column < image_->CountX(); ++column) {
            int w = 0;
            int h = 0;
            image_->GetSubImageSize(column, row, w, h);
            x += w;
            // Taken before the band test, so a row of pieces outside the band still moves y down.
            rowHeight = h;
            // Cuts the piece to the band. For rows 1000 to 1100 and pieces 1024 high, the first
            // row of pieces draws 1000 to 1024 and the second 1024 to 1100.
            const int top = std::max(y, firstRow);
            const int bottom = std::min(y + h, endRow);
            if (top >= bottom)
                continue;
            const BigImage::TexCoords c = image_->GetTexCoords(column, row, 0, 0, w, h);
            // A band of the piece shows the texture coordinates the whole piece has there.
            auto down = [&](int at) {
                // Uncut edges return their coordinate as given, free of rounding; a cut at 512 of
                // 1024 gives the mean of the two.
                return at == y ? c.top : at == y + h ? c.bottom : c.top + (c.bottom - c.top) * (at - y) / h;
            };
            const int left = x - w;
            image_->Bind(column, row);
            glBegin(GL_QUADS);
            glTexCoord2f(c.left, down(top));
            glVertex2i(left, top);
            glTexCoord2f(c.left, down(bottom));
            glVertex2i(left, bottom);
            glTexCoord2f(c.right, down(bottom));
            glVertex2i(x, bottom);
            glTexCoord2f(c.right, down(top));
            glVertex2i(x, top);
            glEnd();
        }
        y += rowHeight;
    }
    target.popGLStates();
    // Popping restores the old bindings behind the library's back; make its bookkeeping match again.
    target.resetGLStates();
}
