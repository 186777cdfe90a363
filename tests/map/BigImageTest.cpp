/*
 * Checks that a picture too large for one texture is cut into a grid of pieces and still drawn as
 * one whole. The cases load the same four-colour picture into a BigImage, usually with a piece
 * limit of 512. They then ask it for its grid, sizes, coordinates and messages, or draw it through
 * a BigSprite onto an off-screen canvas and compare pixels. The helpers walk the pieces row by
 * row, so the expected lists follow that order.
 */
#include "map/BigImage.h"

#include "support/CapturedStream.h"
#include "support/ScratchDir.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <sstream>

namespace {

const sf::Color topLeft(200, 40, 40);
const sf::Color topRight(40, 200, 40);
const sf::Color bottomLeft(40, 40, 200);
const sf::Color bottomRight(220, 220, 60);

// An 800 × 600 screen in four colours meeting at (400, 300), away from the 512 piece seams.
sf::Image screen()
{
    sf::Image picture;
    picture.create(800, 600);
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x)
            picture.setPixel(x, y, y < 300 ? (x < 400 ? topLeft : topRight) : (x < 400 ? bottomLeft : bottomRight));
    return picture;
}

struct PieceSize {
    int width, height;
    bool operator==(const PieceSize&) const = default;
};

std::vector<PieceSize> pieceSizes(const BigImage& image)
{
    std::vector<PieceSize> sizes;
    for (int row = 0; row < image.CountY(); ++row)
        for (int column = 0; column < image.CountX(); ++column) {
            // Starts at -1, which no piece can measure, so a size that is not filled in shows up
            // as a mismatch.
            PieceSize size{-1, -1};
            image.GetSubImageSize(column, row, size.width, size.height);
            sizes.push_back(size);
        }
    return sizes;
}

// The texture names of every piece, as binding each piece reports them.
std::vector<GLuint> textureNames(BigImage& image)
{
    // The raw GL query below needs an active context on this thread, and this object provides one
    // while it lives. SFML's contexts share their textures, so the names stay meaningful in it.
    sf::Context context;
    std::vector<GLuint> names;
    for (int row = 0; row < image.CountY(); ++row)
        for (int column = 0; column < image.CountX(); ++column) {
            image.Bind(column, row);
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            names.push_back(static_cast<GLuint>(bound));
        }
    return names;
}

}  // namespace

TEST(BigImage, CutsAPictureIntoPiecesThatFitTheLargestTexture)
{
    const sf::Image picture = screen();
    // With a limit of 512 the width splits into 512 + 288 and the height into 512 + 88, which
    // gives two columns and two rows. The last column and row take what is left over.
    BigImage split(512);
    split.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    ASSERT_TRUE(split.IsLoaded());
    EXPECT_EQ(split.CountX(), 2);
    EXPECT_EQ(split.CountY(), 2);
    EXPECT_EQ(pieceSizes(split), (std::vector<PieceSize>{{512, 512}, {288, 512}, {512, 88}, {288, 88}}));

    BigImage whole;  // the card's own limit is far above 800
    whole.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    EXPECT_EQ(pieceSizes(whole), (std::vector<PieceSize>{{800, 600}}));

    BigImage exact(400);  // sizes that divide evenly leave no short last piece
    exact.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    EXPECT_EQ(pieceSizes(exact), (std::vector<PieceSize>{{400, 400}, {400, 400}, {400, 200}, {400, 200}}));
}

TEST(BigImage, PiecesOutsideTheGridOnlyLog)
{
    const sf::Image picture = screen();
    BigImage image(512);
    image.LoadFromPixels(picture.getPixelsPtr(), 800, 600);

    // Captured from here on, after the load, so the text compared below comes from the three
    // rejected calls.
    CapturedOutput output;
    // A value no piece can have: finding it again afterwards shows that a rejected call leaves its
    // outputs untouched.
    int width = -7;
    int height = -7;
    image.GetSubImageSize(2, 0, width, height);  // would be piece (0, 1) by index alone
    image.GetSubImageSize(0, -1, width, height);
    EXPECT_EQ(width, -7);
    EXPECT_EQ(height, -7);
    image.Bind(0, 2);
    EXPECT_EQ(output.text(), "BigImage::GetSubImageSize(): Index out of bounds\n"
                             "BigImage::GetSubImageSize(): Index out of bounds\n"
                             "BigImage::Bind(): Index out of bounds\n");
}

TEST(BigImage, TextureRulesAndTheirMessages)
{
    const sf::Image picture = screen();
    BigImage image(512);
    image.LoadFromPixels(picture.getPixelsPtr(), 800, 600);

    // Piece (1, 0) is the 288 × 512 one at the top right. A smoothed image pulls its coordinates
    // in by half a texel, so that filtering does not reach past the piece's edge: the right side
    // is (288 - 0.5) / 288 rather than 1.
    const BigImage::TexCoords smooth = image.GetTexCoords(1, 0, 0, 0, 288, 512);
    EXPECT_FLOAT_EQ(smooth.left, 0.5f / 288);
    EXPECT_FLOAT_EQ(smooth.top, 0.5f / 512);
    EXPECT_FLOAT_EQ(smooth.right, 287.5f / 288);
    EXPECT_FLOAT_EQ(smooth.bottom, 511.5f / 512);

    CapturedOutput output;
    EXPECT_FALSE(image.UpdateTextures(false));  // nothing kept to upload again
    EXPECT_TRUE(image.IsLoaded());
    // The order matters here. The refused update above leaves the textures in place, and it is
    // because they still exist that this creation fails and drops them.
    EXPECT_FALSE(image.CreateTextures());
    EXPECT_FALSE(image.IsLoaded());  // a failed creation leaves it empty
    EXPECT_EQ(image.CountX(), 0);
    EXPECT_EQ(output.text(), "BigImage::UpdateTextures(): This image does not cache pixels!\n"
                             "BigImage::CreateTextures(): Texture already exists!\n");

    BigImage sharp(512);
    // Chosen before loading. Without smoothing there is no half-texel inset, so the full 512 × 88
    // piece ends at exactly 1 in both directions.
    sharp.setSmooth(false);
    sharp.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    const BigImage::TexCoords exact = sharp.GetTexCoords(0, 1, 0, 0, 512, 88);
    EXPECT_FLOAT_EQ(exact.right, 1.0f);
    EXPECT_FLOAT_EQ(exact.bottom, 1.0f);
}

TEST(BigImage, LoadFromFileReportsAnUnreadablePicture)
{
    ScratchDir dir;
    BigImage image(512);
    std::string problem;
    EXPECT_FALSE(image.LoadFromFile("missing.png", problem));
    EXPECT_EQ(problem, "does not exist");
    EXPECT_FALSE(image.IsLoaded());
    // The image that has just failed to load is used again, so a failure has to leave it ready for
    // another try.
    ASSERT_TRUE(screen().saveToFile("screen.png"));
    EXPECT_TRUE(image.LoadFromFile("screen.png", problem));
    EXPECT_EQ(image.CountX(), 2);
}

TEST(BigSprite, ThePiecesShowThePictureWhole)
{
    const sf::Image picture = screen();
    BigImage image(512);
    image.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    BigSprite sprite(image);
    // A sprite without an image. It is drawn before the real one and must neither fail nor disturb
    // the canvas.
    BigSprite empty;

    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(800, 600));
    canvas.clear(sf::Color::Black);
    canvas.draw(empty);
    canvas.draw(sprite);
    // SFML finishes a render texture in display(); its texture must not be read back before that.
    canvas.display();
    const sf::Image shot = canvas.getTexture().copyToImage();

    struct Probe {
        unsigned x, y;
        sf::Color colour;
    };
    // Corners, near the quadrant borders (the half-pixel inset blends right on them), and both
    // sides of the piece seams at 512.
    const Probe probes[] = {{0, 0, topLeft},        {799, 0, topRight},       {0, 599, bottomLeft},
                            {799, 599, bottomRight}, {397, 297, topLeft},      {403, 303, bottomRight},
                            {511, 100, topRight},    {512, 100, topRight},     {100, 511, bottomLeft},
                            {100, 512, bottomLeft},  {511, 511, bottomRight},  {512, 512, bottomRight}};
    for (const Probe& probe : probes)
        EXPECT_EQ(shot.getPixel(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
}

TEST(BigSprite, FollowsItsPositionAndLeavesTheLibraryDrawing)
{
    const sf::Image picture = screen();
    BigImage image(512);
    image.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    BigSprite sprite(image);
    // The colours' meeting point moves from (400, 300) to (500, 350), so (505, 355) below is just
    // inside the bottom right quarter, and (50, 30) lies outside the sprite.
    sprite.setPosition(100, 50);

    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(800, 600));
    canvas.clear(sf::Color::Black);
    canvas.draw(sprite);
    // An ordinary SFML shape drawn straight after the sprite. It would come out wrong if the
    // sprite left GL state behind that SFML does not know about. It stands at (0, 0), clear of the
    // moved picture.
    sf::RectangleShape marker(sf::Vector2f(10, 10));
    marker.setFillColor(sf::Color::White);
    canvas.draw(marker);
    canvas.display();
    const sf::Image shot = canvas.getTexture().copyToImage();
    EXPECT_EQ(shot.getPixel(50, 30), sf::Color::Black);
    EXPECT_EQ(shot.getPixel(105, 55), topLeft);
    EXPECT_EQ(shot.getPixel(505, 355), bottomRight);
    EXPECT_EQ(shot.getPixel(5, 5), sf::Color::White);
}

TEST(BigSprite, BandsOfRowsDrawWhatTheWholeSpriteDraws)
{
    const sf::Image picture = screen();
    BigImage image(512);
    image.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    BigSprite sprite(image);
    sprite.setPosition(0.4f, 0.7f);  // between pixels, where filtering mixes neighbouring rows

    // Gives each way of drawing its own freshly cleared canvas, so that the results differ only
    // through what the callback draws.
    auto draw = [&](const std::function<void(sf::RenderTexture&)>& how) {
        sf::RenderTexture canvas;
        EXPECT_TRUE(canvas.create(800, 600));
        canvas.clear(sf::Color::Black);
        how(canvas);
        canvas.display();
        return canvas.getTexture().copyToImage();
    };
    const sf::Image whole = draw([&](sf::RenderTexture& canvas) { canvas.draw(sprite); });
    // Split across a piece seam, the lower band without blending: the picture is opaque.
    const sf::Image bands = draw([&](sf::RenderTexture& canvas) {
        sprite.drawRows(canvas, 0, 530, false);
        sprite.drawRows(canvas, 530, 600, true);
    });
    // A single band on its own shows that drawRows() keeps to its rows. With the sprite 0.7 lower,
    // rows 100 to 200 land at 100.7 to 200.7, which is why y = 100 and y = 200 are not judged
    // below.
    const sf::Image band = draw([&](sf::RenderTexture& canvas) { sprite.drawRows(canvas, 100, 200, false); });
    // Counted rather than checked pixel by pixel, as a few rounding differences are allowed. The
    // limit of 800 at the end is one full canvas row, so a gap across the whole width where the
    // bands meet would fail.
    int differing = 0;
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x) {
            differing += bands.getPixel(x, y) != whole.getPixel(x, y);
            const bool inBand = y >= 101 && y < 200;
            if (inBand || y == 100 || y == 200)
                continue;  // the band's edge rows lie half in it
            EXPECT_EQ(band.getPixel(x, y), sf::Color::Black) << x << "," << y;
        }
    // Moving a quad's corner within the picture may round a texture coordinate differently.
    EXPECT_LT(differing, 800);
    EXPECT_EQ(band.getPixel(300, 150), whole.getPixel(300, 150));
}

TEST(BigImage, LoadingAgainReleasesTheFirstLoadsTextures)
{
    // A released name may be handed out again, but then only to the newer load.
    const auto released = [](const std::vector<GLuint>& older, const std::vector<GLuint>& newer) {
        sf::Context context;
        for (GLuint name : older)
            EXPECT_TRUE(!glIsTexture(name) || std::find(newer.begin(), newer.end(), name) != newer.end()) << name;
    };
    const sf::Image picture = screen();
    BigImage image(512);
    image.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    const std::vector<GLuint> first = textureNames(image);
    // Guards the check itself: with an empty list the loop over the older names would pass without
    // testing anything.
    ASSERT_EQ(first.size(), 4u);
    image.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    const std::vector<GLuint> second = textureNames(image);
    released(first, second);

    ScratchDir dir;
    ASSERT_TRUE(picture.saveToFile("screen.png"));
    std::string problem;
    // Loading from a file has to release the old textures as well, here those of the second load
    // from pixels.
    ASSERT_TRUE(image.LoadFromFile("screen.png", problem)) << problem;
    released(second, textureNames(image));
}

TEST(BigSprite, ItsColourModulatesThePictureAlphaIncluded)
{
    const sf::Image picture = screen();
    BigImage image(512);
    image.LoadFromPixels(picture.getPixelsPtr(), 800, 600);
    BigSprite sprite(image);
    EXPECT_EQ(sprite.getColor(), sf::Color::White);

    struct Row {
        const char* name;
        sf::Color tint;
        sf::Color expected;  // at the top-left quarter, over black
    };
    // Colour and alpha both scale the picture, as the canvas behind it is black. For (200, 40,
    // 40), a red of 128 gives 200 * 128 / 255, about 100, and leaves the rest alone; an alpha of
    // 128 scales all three, to about (100, 20, 20).
    const Row rows[] = {
        {"untinted", sf::Color::White, topLeft},
        {"half red", sf::Color(128, 255, 255), sf::Color(100, 40, 40)},
        {"half transparent", sf::Color(255, 255, 255, 128), sf::Color(100, 20, 20)},
        {"invisible", sf::Color(255, 255, 255, 0), sf::Color::Black},
    };
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(800, 600));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The one sprite serves all rows, so a new colour has to replace the last one and not
        // multiply with it.
        sprite.setColor(row.tint);
        canvas.clear(sf::Color::Black);
        canvas.draw(sprite);
        canvas.display();
        const sf::Color seen = canvas.getTexture().copyToImage().getPixel(100, 100);
        // Two steps of tolerance, since the graphics card may round the products differently.
        EXPECT_NEAR(seen.r, row.expected.r, 2);
        EXPECT_NEAR(seen.g, row.expected.g, 2);
        EXPECT_NEAR(seen.b, row.expected.b, 2);
    }
}
