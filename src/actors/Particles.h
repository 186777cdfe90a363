// Cosmetic effects: flying gore and floating texts. Particles fall but never touch the map
// or anybody.
#pragma once

#include "actors/Entity.h"
#include "app/Resources.h"

#include <SFML/Graphics/Text.hpp>

#include <cstdint>
#include <string>

class Actor;

class Particle : public Entity {
public:
    // Without an image the sprite shows nothing.
    Particle(float x, float y, float vx, float vy, float rotation, float rotationSpeed,
             const Picture* image = nullptr);
    EntityType getType() const override { return EntityType::Particle; }
    bool drawsSpriteAlone() const override { return true; }
    // Counts the frame in `steps`; the sprite is placed when drawn, with the position and
    // rotation of the last frame(), and until the first one stays as it was made.
    void frame() override;
    void placeSprite() override;
};

class GoreParticle : public Particle {
public:
    GoreParticle(float x, float y, float vx, float vy, float rotation, float rotationSpeed, const Picture& image,
                 float growth);
    // Grows the scale by `growth` for every frame since it was last drawn, frame by frame.
    void placeSprite() override;

    float growth;        // added to both scale factors every frame
    sf::Vector2f scale;  // the sprite's, as of the last drawing

private:
    std::uint32_t grownSteps_ = 0;  // the frames `scale` has grown for
};

class TextParticle : public Particle {
public:
    // Rises at 5 px per frame, slows under gravity and falls; dies after `lifetime` updates.
    TextParticle(const std::string& text, int lifetime, sf::Color colour, float x, float y);
    void frame() override;
    void draw() override;
    bool drawsSpriteAlone() const override { return false; }

    sf::Text text;
    sf::Text shadow;
    int lifetime;
};

// Bursts `count` gore particles of the actor's pictures around (x, y), moving roughly with
// (vx, vy); a count of 0 or less uses the actor's own goreCount. The HUD's score grows by
// the number made.
void goreBurst(const Actor& actor, float x, float y, float vx, float vy, int count);

