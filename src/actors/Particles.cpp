/*
 * Runs the cosmetic particles as cheaply as it can: a plain or gore particle only counts its
 * frames in `steps`, and placeSprite() turns that count into position, rotation and growth when
 * the particle is about to be drawn. Floating texts do not take part in this; they place and draw
 * their two texts themselves. goreBurst() is the way in for actors, and it adds to the score as
 * well as to the World's particles.
 */
#include "actors/Particles.h"

#include "actors/Actor.h"
#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "app/PictureAtlas.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "world/World.h"

Particle::Particle(float x, float y, float vx, float vy, float rotation, float rotationSpeed, const Picture* image)
{
    this->x = x;
    this->y = y;
    this->vx = vx;
    this->vy = vy;
    this->rotation = rotation;
    this->rotationSpeed = rotationSpeed;
    if (image)
        showCentred(sprite, *image);
}

GoreParticle::GoreParticle(float x, float y, float vx, float vy, float rotation, float rotationSpeed,
                           const Picture& image, float growth)
    : Particle(x, y, vx, vy, rotation, rotationSpeed, &image), growth(growth)
{
    // Drawn from the particles' atlas when it holds the picture, so a burst is one draw.
    showCentredFromAtlas(sprite, image, particleAtlas());
    // Read after the sprite is set up, so growth starts from the scale it was given there.
    scale = sprite.getScale();
}

void Particle::frame()
{
    ++steps;
}

void Particle::placeSprite()
{
    if (steps == 0)
        return;
    sprite.setPosition(x, y);
    setSpriteRotation(sprite, rotation);
}

void GoreParticle::placeSprite()
{
    // Catches up one frame at a time, because the limit is tested at each step. From 1 with a
    // growth of -0.3 the scale goes 0.7, 0.4, 0.1 and then stays, where one jump of four steps
    // would give -0.2.
    for (; grownSteps_ < steps; ++grownSteps_) {
        // A factor that would reach 0 or below stays where it is.
        if (scale.x + growth > 0)
            scale.x += growth;
        if (scale.y + growth > 0)
            scale.y += growth;
    }
    sprite.setScale(scale);
    Particle::placeSprite();
}

TextParticle::TextParticle(const std::string& string, int lifetime, sf::Color colour, float x, float y)
    : Particle(x, y, 0, -5, 0, 0), lifetime(lifetime)
{
    const sf::Font& font = loadFont(gameFontPath);
    for (sf::Text* t : {&text, &shadow}) {
        t->setFont(font);
        t->setString(sf::String::fromUtf8(string.begin(), string.end()));
        t->setCharacterSize(40);
        t->setStyle(sf::Text::Bold);
    }
    text.setFillColor(colour);
    shadow.setFillColor(sf::Color::Black);
    // Measuring a text needs its glyphs' textures; with no display nothing is drawn.
    if (!graphicsEnabled)
        return;
    const sf::FloatRect bounds = text.getLocalBounds();
    // The local bounds need not start at (0, 0), so left and top belong in the centre.
    const sf::Vector2f centre(bounds.left + bounds.width / 2, bounds.top + bounds.height / 2);
    text.setOrigin(centre);
    shadow.setOrigin(centre);
}

// Leaves `steps` at 0, so the inherited placeSprite() returns at once.
void TextParticle::frame()
{
    // Tested before the decrease: a lifetime of 2 lasts through two frames and dies on the third.
    if (lifetime-- == 0)
        dead = true;
    text.setPosition(x, y);
    shadow.setPosition(x - 2, y + 2);
}

void TextParticle::draw()
{
    theWindow->draw(shadow);
    theWindow->draw(text);
}

void goreBurst(const Actor& actor, float x, float y, float vx, float vy, int count)
{
    if (count <= 0)
        count = actor.goreCount;
    currentWorld->stats().score += count;
    if (count == 0 || actor.goreImages.empty())
        return;
    const int last = static_cast<int>(actor.goreImages.size()) - 1;
    for (int i = 0; i < count; ++i) {
        const Picture& image = *actor.goreImages[Random::integer(0, last)];
        // The scale factor the picture has gained or lost its way to after 60 frames, if it starts
        // at 1: a draw of 3 grows by 2/60 per frame. Growth does not stop there.
        const float finalSize = Random::real(0.3f, 3.0f);
        const float px = x + Random::real(-4, 4);
        const float py = y + Random::real(-16, -4);
        // Each axis has its own factor, so the pieces fan out in direction as well as speed.
        const float pvx = vx * Random::real(1, 4);
        const float pvy = vy * Random::real(1, 4);
        const float spin = Random::real(0, 360);
        const float spinSpeed = Random::real(-20.0f / 3.0f, 20.0f / 3.0f);
        currentWorld->addParticle(
            std::make_unique<GoreParticle>(px, py, pvx, pvy, spin, spinSpeed, image, (finalSize - 1) / 60));
    }
}
