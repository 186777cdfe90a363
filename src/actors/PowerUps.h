// The pick-ups: drinks and smokes that heal, and the four special weapons.
#pragma once

#include "actors/Entity.h"
#include "actors/Player.h"
#include "actors/Weapons.h"
#include "map/Catalogue.h"

#include <SFML/Graphics/Color.hpp>

#include <optional>
#include <span>

enum class PowerUpKind : int { Cigars, Ale, Keg, FireBlaster, Smoker, Cannon, DeathSpreader };

class PowerUp : public CollidableEntity {
public:
    // The box is the picture's half size times `boxScale` on each side of (x, y).
    PowerUp(const Picture& picture, float boxScale);

    EntityType getType() const override { return EntityType::PowerUp; }
    bool drawsSpriteAlone() const override { return true; }
    // Hangs 30 pixels above where it touched the map, for good.
    void onWorldCollision(float newX, float newY, float newVx, float newVy) override;
    void collide(Entity& other) override;

    virtual void onPickUp(Player& player) = 0;
    virtual bool canPickUp(const Player& player) const = 0;
};

// One row per pick-up.
struct PowerUpStats {
    PowerUpKind kind;
    CatalogueWhat what;                 // its number in the level files
    const char* picture;
    float heal;                         // health given
    float healCap;                      // health is not raised above this by the pick-up; negative: no cap
    bool onlyWhenHurt;                  // left lying while the hero has 100 health or more
    std::optional<WeaponKind> weapon;   // the weapon handed over
    VoiceKind voice;                    // the line the hero says on taking it
    const char* text;                   // the floating text
    sf::Color colour;
};

const PowerUpStats& powerUpStats(PowerUpKind kind);
std::span<const PowerUpStats> powerUpRows();  // in the order of PowerUpKind

// The row that places `what`, or null for a number that is no pick-up.
const PowerUpStats* powerUpStats(int what);

// Every pick-up works from its row: heal or arm, speak, float the text.
class TablePowerUp : public PowerUp {
public:
    explicit TablePowerUp(PowerUpKind kind);
    void onPickUp(Player& player) override;
    bool canPickUp(const Player& player) const override;

    const PowerUpStats& stats;
};
