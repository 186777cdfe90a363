// The hero: runs, jumps, aims his head and gun at the mouse, fires his weapon, takes
// hits, picks things up and talks.
#pragma once

#include "actors/Actor.h"
#include "actors/Weapons.h"
#include "audio/SoundVariations.h"
#include "audio/WeakSound.h"

#include <array>
#include <memory>

// Input bits, set by the frame loop and cleared at the end of every frame.
enum PlayerInput : int {
    InputLeft = 1,
    InputRight = 2,
    InputJump = 8,
    InputFire = 16,
};

// The hero's voice lines; 8 and 9 are empty sets and never asked for.
enum VoiceKind : int {
    VoiceCigar = 0,
    VoiceAle = 1,
    VoiceScream = 2,
    VoiceFireBlaster = 3,
    VoiceSmoker = 4,
    VoiceCannon = 5,
    VoiceDeathSpreader = 6,
    VoiceTaunt = 7,
    VoiceLevelStart = 10,
};
inline constexpr int voiceKindCount = 11;

class Player : public Actor {
public:
    Player();
    ~Player() override;

    void frame() override;
    void draw() override;
    EntityType getType() const override { return EntityType::Player; }

    // Turns head, gun and crosshair towards the aim point (world coordinates).
    void setTarget(float tx, float ty);
    // Plays a line of the kind; an unforced line never interrupts one in progress.
    void say(int kind, bool force);
    // Takes over a weapon; the same kind adds the old ammunition to the new.
    void setWeapon(std::unique_ptr<Weapon> weapon);
    // Bursts into gore and vanishes.
    void explode();
    // An enemy bullet or hit; nothing while invulnerable.
    void takeDamage(float damage);

    // Aiming away from the way he faces: the gun goes behind the body.
    bool aimingBackwards() const;
    Weapon& weapon() { return *currentWeapon; }

    int input = 0;
    float targetX = 0, targetY = 0;
    sf::Sprite gunSprite;
    const Picture& gunFrontImage;
    const Picture& gunBackImage;
    const Picture* shownGun = nullptr;  // the one of the two gunSprite shows
    int fireCooldown = 0;   // frames until the weapon may fire
    int invulnerable = 0;   // frames without damage after a hit
    const Picture& crosshairImage;
    sf::Sprite crosshairSprite;
    WeakSound voice;
    std::unique_ptr<Weapon> defaultWeapon;  // the plasma gun, for the whole level
    Weapon* currentWeapon;                  // defaultWeapon or ownedWeapon
    std::unique_ptr<Weapon> ownedWeapon;    // a picked-up weapon, if any
    bool hidden = false;
    std::array<SoundVariations, voiceKindCount> voiceSets;
};

// The picture of the hero's head: a different one on the 2nd of January.
const char* headImagePath(int month, int dayOfMonth);
