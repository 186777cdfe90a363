/*
 * Runs the hero: frame() turns the input bits into movement, animation and shots, setTarget()
 * turns head and gun towards the crosshair, and draw() layers body, head and gun. The gun's
 * position is the link between them, since frame() sets it at its end and both the next shot and
 * the next setTarget() start from it. Input lasts for one frame and has to be set again before the
 * next. Damage only lowers health; it is frame() that then declares him dead.
 */
#include "actors/Player.h"

#include "actors/Particles.h"
#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "app/PictureCoverage.h"
#include "app/Resources.h"
#include "audio/AudioSettings.h"
#include "world/HeroMotion.h"
#include "world/Profiler.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

namespace {

const std::string folder = "./images/actors/thevarrok/";
const std::string voiceFolder = "./sounds/actors/thevarrok/";

struct VoiceSet {
    int kind;
    std::vector<const char*> recordings;  // a file listed twice is picked twice as often
};

// Each row names its kind, which picks the set it fills in voiceSets, so the rows may stand in any
// order.
const VoiceSet voiceTable[] = {
    {VoiceCigar, {"powerup/cigar1.ogg", "powerup/cigar1.ogg", "powerup/cigar2.ogg", "powerup/cigar3.ogg"}},
    {VoiceAle,
     {"powerup/ale1.ogg", "powerup/ale2.ogg", "powerup/ale3.ogg", "powerup/ale1.ogg", "powerup/ale2.ogg",
      "powerup/ale3.ogg", "powerup/ale4.ogg"}},
    {VoiceScream, {"scream.ogg"}},
    {VoiceFireBlaster, {"taunts/cat2/comeGetSome.ogg"}},
    {VoiceSmoker, {"taunts/cat2/comeGetSome.ogg"}},
    {VoiceCannon, {"taunts/cat2/comeGetSome.ogg"}},
    {VoiceDeathSpreader, {"taunts/cat2/comeGetSome.ogg"}},
    {VoiceTaunt,
     {"taunts/cat1/die.ogg", "taunts/cat1/eatShit.ogg", "taunts/cat1/fuckOff.ogg", "taunts/cat1/isThatAll.ogg",
      "taunts/cat1/laugh1.ogg", "taunts/cat1/sucker.ogg", "taunts/cat2/allHail.ogg", "taunts/cat2/kickYourAss.ogg",
      "taunts/cat2/yippikayay.ogg", "taunts/cat3/magic.ogg", "taunts/cat3/plague.ogg", "taunts/cat3/skull.ogg",
      "taunts/cat3/snakes.ogg"}},
    {VoiceLevelStart, {"level1start.ogg"}},
};

float voiceVolume(int kind)
{
    return kind == VoiceScream ? 80.0f : (kind == VoiceLevelStart ? 38.0f : 58.0f);
}

// Nudges a horizontal distance away from 0 so the aim angles stay defined.
float awayFromZero(float dx)
{
    // Values of 0.4 and 0 become 1, -0.4 becomes -1, and 5 stays 5. The head angle in setTarget()
    // divides by the result.
    if (dx >= -1 && dx < 0)
        return -1;
    if (dx >= 0 && dx <= 1)
        return 1;
    return dx;
}

constexpr float degreesPerRadian = 57.29578f;

// frame() hands its input bits unchanged to takeOff() and run(), so both enums must agree on these
// three values.
static_assert(int{InputLeft} == int{heroMotion::KeyLeft} && int{InputRight} == int{heroMotion::KeyRight} &&
                  int{InputJump} == int{heroMotion::KeyJump},
              "the hero's motion reads his input bits");

}  // namespace

const char* headImagePath(int month, int dayOfMonth)
{
    return month == 1 && dayOfMonth == 2 ? "./images/actors/thevarrok/something" : "./images/actors/thevarrok/head.png";
}

Player::Player()
    : gunFrontImage(loadImage(folder + "gun_aim_front.png")),
      gunBackImage(loadImage(folder + "gun_aim_back.png")),
      crosshairImage(loadImage("./images/misc/crosshair.png"))
{
    // Loaded now so that the first shot does not wait for the disk.
    loadImage(folder + "bgarm.png");
    loadImage(folder + "gun_fire.png");
    loadImage("./images/bullets/plasma.png");
    loadSoundBuffer("./sounds/bullets/fire_plasma.ogg");

    showCentred(crosshairSprite, crosshairImage);

    // currentWeapon is a plain pointer: here into defaultWeapon, after setWeapon() into
    // ownedWeapon. It has to be set again whenever ownedWeapon is emptied or replaced.
    defaultWeapon = makeWeapon(WeaponKind::Plasma);
    currentWeapon = defaultWeapon.get();

    showCentred(gunSprite, gunFrontImage);
    shownGun = &gunFrontImage;

    goreCount = 50;
    addGoreImage("./images/particles/bone.png");
    addGoreImage("./images/particles/blood0.png");
    addGoreImage("./images/particles/blood1.png");
    // A box 18 px wide and 50 px tall that ends at y, so (x, y) is the middle of its bottom edge.
    boxLeft = -9;
    boxTop = -50;
    boxRight = 9;
    boxBottom = 0;

    std::time_t now = std::time(nullptr);
    const std::tm* date = std::localtime(&now);
    // tm_mon counts months from 0, headImagePath() from 1.
    const Picture& head = loadImage(headImagePath(date->tm_mon + 1, date->tm_mday));
    showCentred(secondSprite, head);
    secondSprite.setOrigin(secondSprite.getOrigin() + sf::Vector2f(0, 3));  // the neck sits a little low

    for (int frame = 0; frame < 6; ++frame)
        animations[1].push_back({&loadImage(folder + "run" + std::to_string(frame) + ".png"), 3});
    // Animations 0 and 2 borrow the first two running pictures, so the run must be filled before
    // them.
    animations[0] = {{animations[1][0].image, 6000}};
    animations[2] = {{animations[1][1].image, 6000}};
    setAnimation(0, 1);

    canJump = true;
    health = 100;
    attackDamage = 75;

    for (const VoiceSet& set : voiceTable)
        for (const char* recording : set.recordings)
            voiceSets[set.kind].add(loadSoundBuffer(voiceFolder + recording), 1, 1);
}

Player::~Player() = default;

void Player::frame()
{
    ProfileScope scope("Player::frame()");
    if (invulnerable > 0)
        --invulnerable;
    // Counted down ahead of the fire test, so a fireDelay of 10 allows the next shot ten frames
    // after the last.
    if (fireCooldown > 0)
        --fireCooldown;

    // With both direction keys down the right one wins, being tested last, and a take-off
    // overrides either.
    int animation = 0;
    int newFacing = 2;
    if (input & InputLeft) {
        animation = 1;
        newFacing = inAir ? 2 : 0;
    }
    if (input & InputRight) {
        animation = 1;
        newFacing = inAir ? 2 : 1;
    }
    if (heroMotion::takeOff(*this, input)) {
        animation = 2;
        newFacing = 2;
    }

    bool fired = false;
    sf::Vector2f aim;
    if ((input & InputFire) && fireCooldown == 0) {
        // gunSprite still stands where the previous frame() left it, so the velocity is added to
        // bring the start up to date. setTarget() uses the same formula, which keeps the drawn gun
        // in line with the shot.
        const sf::Vector2f start(gunSprite.getPosition().x + vx, gunSprite.getPosition().y + vy + 2);
        const sf::Vector2f d = sf::Vector2f(targetX, targetY) - start;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A target exactly on the start gives no direction; nothing is fired and no cooldown
        // begins.
        if (length > 0) {
            aim = d / length;
            // The muzzle lies 22 px along the aim. For a target 10 px away the shot is sent to a
            // point 44 px out instead, still in the same direction.
            const sf::Vector2f muzzle = start + 22.0f * aim;
            // A target closer than the muzzle would send the shot backwards.
            const sf::Vector2f target = length <= 33 ? muzzle + 22.0f * aim : sf::Vector2f(targetX, targetY);
            currentWeapon->fire(muzzle, target);
            // Tested after firing, so the last round still leaves the gun. The reset destroys the
            // weapon currentWeapon points to, hence the switch to the default one right after it.
            if (currentWeapon->ammo == 0) {
                currentWorld->playSound(muzzle.x, muzzle.y, loadSoundBuffer("./sounds/bullets/empty_clip.ogg"), 1);
                ownedWeapon.reset();
                currentWeapon = defaultWeapon.get();
            }
            currentWorld->stats().shots += 1;
            // Read after a possible switch, so the last round is followed by the default weapon's
            // delay.
            fireCooldown = currentWeapon->fireDelay;
            fired = true;
        }
    }

    heroMotion::run(*this, input);
    if (vy > 0 && animation == 0)
        animation = 2;
    // Any vertical speed overrules the picture chosen from the keys.
    if (vy != 0) {
        animation = canJump ? 2 : 0;
        newFacing = 2;
    }
    setAnimation(animation, newFacing);

    if (health <= 0) {
        health = 0;
        dead = true;
    }

    // The voice is kept at the listener's own position, so it does not fade with distance as he
    // moves.
    voice.x = listenerX;
    voice.y = listenerY;
    voice.z = listenerDepth;
    voice.update();

    sprite.setPosition(x, y);
    setSpriteRotation(sprite, rotation);

    const float sign = facing == 0 ? -1.0f : 1.0f;
    const float lean = aimingBackwards() ? -0.5f : 0.0f;
    // `fired` is local, so the kick shows for the one frame of the shot.
    const float kickX = fired ? -4 * sign * aim.x : 0.0f;
    const float kickY = fired ? -aim.y : 0.0f;
    secondSprite.setPosition(x, y - 54);
    // At rest the gun sits behind the middle: at x - 6.5 facing right and x + 6.5 facing left.
    gunSprite.setPosition(x - (kickX + 6.5f) * sign, y - 47 + kickY + lean);

    input = 0;
}

bool Player::aimingBackwards() const
{
    // A target exactly at x counts as backwards for either facing.
    return (facing == 0 && x <= targetX) || (facing != 0 && x >= targetX);
}

void Player::draw()
{
    // A hit sets invulnerable to 180. In the blink below, 179 to 174 divide to 29, which is odd
    // and hides him, and 173 to 168 divide to 28 and show him.
    if (hidden)
        return;
    // Blinks in 6-frame steps while invulnerable.
    if (!dead && invulnerable > 0 && (invulnerable / 6) % 2 == 1)
        return;
    // Later drawings cover earlier ones, so the gun goes behind the body when he aims backwards
    // and in front of it otherwise.
    if (aimingBackwards()) {
        drawShown(*theWindow, gunSprite);
        drawShown(*theWindow, sprite);
        drawShown(*theWindow, secondSprite);
    } else {
        drawShown(*theWindow, sprite);
        drawShown(*theWindow, secondSprite);
        drawShown(*theWindow, gunSprite);
    }
}

void Player::setTarget(float tx, float ty)
{
    ProfileScope scope("Player::setTarget()");
    targetX = tx;
    targetY = ty;
    crosshairSprite.setPosition(tx, ty);

    // With the target exactly at x neither branch runs, and head and gun keep the side they had.
    if (x < tx) {
        setMirrored(secondSprite, false);
        setMirrored(gunSprite, false);
    } else if (x > tx) {
        setMirrored(secondSprite, true);
        setMirrored(gunSprite, true);
    }

    const sf::Vector2f head = secondSprite.getPosition();
    // atan() sees only the slope, as mirroring already covers left and right. A target 100 px
    // across and 100 px below gives 45 degrees, which is held to 35.
    const float headAngle =
        std::clamp(std::atan((ty - head.y) / awayFromZero(tx - head.x)) * degreesPerRadian, -20.0f, 35.0f);
    setSpriteRotation(secondSprite, -headAngle);

    const sf::Vector2f start(gunSprite.getPosition().x + vx, gunSprite.getPosition().y + vy + 2);
    const float gunAngle = std::atan2(ty - start.y, awayFromZero(tx - start.x)) * degreesPerRadian;
    // atan2() covers the full circle, but the gun is mirrored for targets on the left. Straight
    // left gives 180, and the offset brings that back to 0.
    const float offset = x > tx ? -180.0f : 0.0f;
    setSpriteRotation(gunSprite, -(offset + gunAngle));

    const Picture& gun = aimingBackwards() ? gunBackImage : gunFrontImage;
    if (shownGun != &gun) {
        shownGun = &gun;
        // Mirroring shows as a negative width of the texture rectangle, so it is read before the
        // new picture is set and put back afterwards.
        const bool mirrored = gunSprite.getTextureRect().width < 0;
        showPicture(gunSprite, gun);
        setMirrored(gunSprite, mirrored);
    }
}

void Player::say(int kind, bool force)
{
    // Without `force` a line that is still playing or paused is left alone and the new one is
    // dropped.
    if (!force && voice.status() != sf::SoundSource::Stopped)
        return;
    voice.stop();
    voice.volume = voiceVolume(kind);
    voice.update();
    voiceSets[kind].applyTo(voice);
    voice.play();
}

void Player::setWeapon(std::unique_ptr<Weapon> weapon)
{
    // Must come before the move below, which destroys the old owned weapon. Picking up 20 rounds
    // with 12 left of the same kind gives 32; a count of -1 is no amount to carry over.
    if (currentWeapon->ammo != -1 && currentWeapon->kind() == weapon->kind())
        weapon->ammo += currentWeapon->ammo;
    ownedWeapon = std::move(weapon);
    currentWeapon = ownedWeapon.get();
    fireCooldown = 0;
}

void Player::explode()
{
    hidden = true;
    const float top = y - shownSize(sprite).y / 2;
    const sf::Vector2f velocities[] = {{1.0f / 3, -2.5f}, {0, -2.5f}, {-1.0f / 3, -2.5f},
                                       {5.0f / 6, -2.5f}, {-5.0f / 6, -2.5f}, {0, -5.0f / 6}};
    for (const sf::Vector2f& velocity : velocities)
        goreBurst(*this, x, top, velocity.x, velocity.y, 50);
    // Takes back what the six bursts of 50 just added to the score.
    currentWorld->stats().score -= 300;
    auto splat = std::make_unique<WeakSound>(loadSoundBuffer("./sounds/misc/gore0.wav"));
    splat->pitch = 0.8f;
    splat->update();
    splat->x = listenerX;
    splat->y = listenerY;
    splat->z = listenerDepth;
    splat->update();
    splat->play();
    // The sound is handed to the World because it has to go on playing after this call returns.
    currentWorld->adoptSound(std::move(splat));
}

void Player::takeDamage(float damage)
{
    // While the count runs, a hit costs no health and is not added to damageTaken either.
    if (invulnerable != 0)
        return;
    health -= damage;
    // Counts the full hit: with 10 health left, 75 damage adds 75 here while health stops at 0.
    currentWorld->stats().damageTaken += damage;
    if (health < 0)
        health = 0;
    else
        invulnerable = 180;
}
