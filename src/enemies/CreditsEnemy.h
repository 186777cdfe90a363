// The people who made the game, standing in the credits level as figures the player may
// shoot: a portrait with a name, a web address and roles above it. It never moves on its own
// and never attacks; it cries when hit and bursts into gore like any enemy.
#pragma once

#include "enemies/Enemy.h"

#include <SFML/Graphics/Text.hpp>

#include <span>
#include <string>

class World;

class CreditsEnemy : public Enemy {
public:
    // `role` and `web` may hold line breaks; `picture` is the portrait, `woundSoundPath` its cry.
    // `widestRole`: the roles are set smaller until no line is wider; 0 leaves them as they are.
    CreditsEnemy(const std::string& name, const std::string& role, const std::string& web, const std::string& picture,
                 const std::string& woundSoundPath, float widestRole = 0);

    void frame() override;
    void draw() override;
    EnemyAction chooseAction() override { return EnemyAction::Idle; }
    void setupStats() override;

    // Stacks name, address and roles above the figure so the roles end 70 px above its feet
    // however many lines they have.
    void placeTexts();

    const sf::SoundBuffer* woundBuffer;
    sf::Text nameText;  // size 18, white
    sf::Text webText;   // size 14, pale blue
    sf::Text roleText;  // size 15, grey
};

struct CreditsEntry {
    const char* name;
    const char* roles;
    const char* web;
    const char* portrait;
    const char* sound;
    float x, y;  // where the figure's feet stand
};

// The credits level's figures, in the order they stand from left to right.
std::span<const CreditsEntry> creditsRoster();

// Appends a figure for every roster entry to the World's enemies; the credits level's set-up
// calls it.
void addCreditsFigures(World& world);
