/*
 * Holds the numbers, pictures and sounds that tell one enemy kind from another, in one table, and
 * copies them into an enemy. A constructor fetches its row with enemyRow, then passes the look to
 * applyLook and the tuning to applyTuning; placedEnemyRow finds a row by the number a map uses.
 * Each row also carries the function that builds its kind, or null where there is none. The small
 * arrays above the table are shared between rows, so a change to one can alter several kinds.
 */
#include "enemies/EnemyKinds.h"

#include "actors/KindTable.h"
#include "actors/PowerUps.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "enemies/DarkGuild.h"
#include "enemies/Enemy.h"
#include "enemies/MeleeEnemy.h"
#include "map/Catalogue.h"

#include <iterator>
#include <vector>

namespace {

const char* const rooor = "./sounds/actors/bizarrovarrok/rooor.ogg";
// The death sound of BadBrother, Longmoan, Skarvel and AmazonGirl.
const char* const gore0 = "./sounds/misc/gore0.wav";
// Both Bitters and the boss die with this sound.
const char* const bitterGore = "./sounds/actors/bitter/gore.ogg";
const char* const bitterWound = "./sounds/actors/bitter/wound.ogg";

// The two numbers are the lowest and highest pitch of a cry. These lie wholly below normal pitch,
// while the other kinds vary around it.
const EnemyCry badBrotherCries[] = {
    {"./sounds/actors/badbrother/wound0.ogg", 0.77f, 0.83f},
    {"./sounds/actors/badbrother/wound1.ogg", 0.77f, 0.83f},
};
// Longmoan and Skarvel share this one cry.
const EnemyCry rooorCries[] = {{rooor, 0.9f, 1.1f}};
const EnemyCry bitterCries[] = {{bitterWound, 0.9f, 1.1f}};
const EnemyCry amazonGirlCries[] = {{"./sounds/actors/amazongirl/wound.ogg", 0.9f, 1.1f}};

// Animation numbers: 0 idle, 1 walk, 2 jump, 3 attack, 7 cast; 5 and 6 are loaded but never shown.
const EnemyFrameRow badBrotherFrames[] = {
    {0, "./images/actors/badbrother/laugh0.png", 30},  {0, "./images/actors/badbrother/laugh1.png", 30},
    {1, "./images/actors/badbrother/walk0.png", 12},   {1, "./images/actors/badbrother/walk1.png", 12},
    {1, "./images/actors/badbrother/walk2.png", 12},   {1, "./images/actors/badbrother/walk3.png", 12},
    {3, "./images/actors/badbrother/hammer0.png", 3},  {3, "./images/actors/badbrother/hammer1.png", 3},
    {3, "./images/actors/badbrother/hammer2.png", 6},  {3, "./images/actors/badbrother/hammer1.png", 3},
};
// Rows with the same animation number play in the order written, and attackFrame counts within
// that number from 0. Longmoan's is 1, so attack1 strikes; putting a picture before it would move
// the blow to attack0.
const EnemyFrameRow longmoanFrames[] = {
    {0, "./images/actors/longmoan/walk2.png", 6000},
    {1, "./images/actors/longmoan/walk0.png", 12},     {1, "./images/actors/longmoan/walk1.png", 12},
    {1, "./images/actors/longmoan/walk2.png", 12},     {1, "./images/actors/longmoan/walk3.png", 12},
    {2, "./images/actors/longmoan/jump.png", 6000},
    {3, "./images/actors/longmoan/attack0.png", 3},    {3, "./images/actors/longmoan/attack1.png", 3},
    {3, "./images/actors/longmoan/attack2.png", 6},
};
// Skarvel strikes at index 2, hit2, after two pictures of 3 each. The closing hit1 gives hitDealt
// a picture on which to clear, as the first two do.
const EnemyFrameRow skarvelFrames[] = {
    {0, "./images/actors/skarvel/idle.png", 6000},
    {1, "./images/actors/skarvel/run0.png", 3},        {1, "./images/actors/skarvel/run1.png", 3},
    {1, "./images/actors/skarvel/run2.png", 3},        {1, "./images/actors/skarvel/run3.png", 3},
    {2, "./images/actors/skarvel/jump.png", 6000},
    {3, "./images/actors/skarvel/hit0.png", 3},        {3, "./images/actors/skarvel/hit1.png", 3},
    {3, "./images/actors/skarvel/hit2.png", 6},        {3, "./images/actors/skarvel/hit1.png", 3},
};
// There is no picture for animation 2, which fits canJump being false in both Bitter rows. Turning
// jumping on needs a jump picture here first, since a jump selects that animation; the same goes
// for BadBrother and the boss.
const EnemyFrameRow bitterFrames[] = {
    {0, "./images/actors/bitter/idle.png", 6000},
    {1, "./images/actors/bitter/walk0.png", 18},       {1, "./images/actors/bitter/walk1.png", 18},
    {1, "./images/actors/bitter/walk2.png", 18},       {1, "./images/actors/bitter/walk3.png", 18},
    {3, "./images/actors/bitter/attack0.png", 9},      {3, "./images/actors/bitter/attack1.png", 3},
    {3, "./images/actors/bitter/attack2.png", 15},
    {6, "./images/actors/bitter/defend.png", 6000},
    {5, "./images/actors/bitter/fall0.png", 9},        {5, "./images/actors/bitter/fall1.png", 9},
};
// attack1 stands at index 1 and again at 3, but only index 1 strikes, because Enemy::frame
// compares the index and not the picture.
const EnemyFrameRow amazonGirlFrames[] = {
    {0, "./images/actors/amazongirl/idle0.png", 30},   {0, "./images/actors/amazongirl/idle1.png", 30},
    {1, "./images/actors/amazongirl/run0.png", 3},     {1, "./images/actors/amazongirl/run1.png", 3},
    {1, "./images/actors/amazongirl/run2.png", 3},     {1, "./images/actors/amazongirl/run3.png", 3},
    {2, "./images/actors/amazongirl/jump.png", 6000},
    {3, "./images/actors/amazongirl/attack0.png", 3},  {3, "./images/actors/amazongirl/attack1.png", 3},
    {3, "./images/actors/amazongirl/attack2.png", 6},  {3, "./images/actors/amazongirl/attack1.png", 3},
};
// The blow falls at index 1, after a wind-up of 9, and the last picture then holds for 60, so a
// full swing takes 75. Animation 7 is the casting pose, which no other kind here has.
const EnemyFrameRow darkGuildFrames[] = {
    {0, "./images/actors/darkguild/walk0.png", 6000},
    {1, "./images/actors/darkguild/walk0.png", 12},   {1, "./images/actors/darkguild/walk1.png", 12},
    {1, "./images/actors/darkguild/walk2.png", 12},   {1, "./images/actors/darkguild/walk3.png", 12},
    {3, "./images/actors/darkguild/attack0.png", 9},  {3, "./images/actors/darkguild/attack1.png", 6},
    {3, "./images/actors/darkguild/attack2.png", 60},
    {5, "./images/actors/darkguild/falling0.png", 9}, {5, "./images/actors/darkguild/falling1.png", 9},
    {7, "./images/actors/darkguild/magic.png", 9},
};

const char* const fourGore[] = {"./images/particles/bone.png", "./images/particles/blood0.png",
                                "./images/particles/blood1.png", "./images/particles/blood2.png"};
// Shared by Longmoan, Skarvel, both Bitters and AmazonGirl.
const char* const threeGore[] = {"./images/particles/bone.png", "./images/particles/blood0.png",
                                 "./images/particles/blood1.png"};
const char* const fiveGore[] = {"./images/particles/bone.png", "./images/particles/blood0.png",
                                "./images/particles/blood1.png", "./images/particles/blood2.png",
                                "./images/particles/blood2_big.png"};

// One in five cigars, two in five ale, two in five nothing.
const PowerUpKind badBrotherDrops[] = {PowerUpKind::Cigars, PowerUpKind::Ale, PowerUpKind::Ale};

// Passes the kind on, because one class serves six rows of the table.
std::unique_ptr<Enemy> makeMelee(EnemyKind kind)
{
    return std::make_unique<MeleeEnemy>(kind);
}

// Takes a kind only to match makeMelee, so that a row can hold either function; the DarkGuild
// constructor looks up its own row.
std::unique_ptr<Enemy> makeBoss(EnemyKind)
{
    return std::make_unique<DarkGuild>();
}

// White doubles as the sign for no tint: applyLook leaves the sprite's colour alone when it finds
// it.
const sf::Color plain = sf::Color::White;
// A sprite's colour multiplies its picture, so zero blue with full red and green turns it yellow.
const sf::Color golden(255, 255, 0, 255);

// Speeds in px per frame, distances in px.
// tuning: jump: canJump; jumpR: jumpRange; sight: sightRange; move: moveSpeed (x f); jumpV: jumpSpeed;
//   health, damage: health and attackDamage (x f); reach: reach and attackRange; hit: hitSize;
//   hitY: hitOffsetY from setupStats; raise: what the constructor adds to hitOffsetY afterwards.
// look: centre: the feet row of its pictures; box: left, top, right, bottom from the feet;
//   hit at: the attack picture that strikes; gore: particles burst.
// clang-format off
const EnemyRow enemyTable[] = {
    {EnemyKind::BadBrother, WhatBadBrother,
     //  jump   jumpR  sight  move        jumpV       health  damage  reach  hit    hitY    raise
        {false, 100,   450,   2.3333333f, 1.6666666f, 240,    82,     55,    22,    -47,    14},
     //  cries             death sound  pictures          centre  box                 hit at  gore  gore pictures  tint
        {badBrotherCries,  gore0,       badBrotherFrames, 114,    -25, -75, 10, 9,    2,      65,   fourGore,      plain},
     {badBrotherDrops, 5}, makeMelee},
    {EnemyKind::Longmoan, WhatLongmoan,
        {true,  100,   450,   3,          1.6666666f, 60,     40,     34,    13,    -47,    14},
        {rooorCries,       gore0,       longmoanFrames,   114,    -12, -41, 12, 9,    1,      21,   threeGore,     plain},
     {}, makeMelee},
    {EnemyKind::Skarvel, WhatSkarvel,
        {true,  400,   450,   5.8333335f, 7.5f,       36,     32,     32,    15,    -31,    3},
        {rooorCries,       gore0,       skarvelFrames,    125,    -12, -52, 12, -2,   2,      21,   threeGore,     plain},
     {}, makeMelee},
    {EnemyKind::Bitter, WhatBitter,
        {false, 100,   450,   1.6666666f, 1.6666666f, 640,    100,    68,    38,    -63,    9},
        {bitterCries,      bitterGore,  bitterFrames,     247,    -14, -62, 14, 3,    1,      75,   threeGore,     plain},
     {}, makeMelee},
    // A Bitter tinted yellow, tougher and harder hitting.
    {EnemyKind::GoldenBitter, WhatGoldenBitter,
        {false, 100,   450,   1.6666666f, 1.6666666f, 1320,   180,    68,    38,    -63,    9},
        {bitterCries,      bitterGore,  bitterFrames,     247,    -14, -62, 14, 3,    1,      75,   threeGore,     golden},
     {}, makeMelee},
    {EnemyKind::AmazonGirl, WhatAmazonGirl,
        {true,  550,   450,   7.5f,       9.166667f,  46,     45,     29,    37.5f, -46,    8},
        {amazonGirlCries,  gore0,       amazonGirlFrames, 120,    -10, -51, 14, -1,   1,      21,   threeGore,     plain},
     {}, makeMelee},
    {EnemyKind::DarkGuild, WhatDarkGuild,
        {false, 100,   450,   2.5f,       1.6666666f, 38400,  4000,   15.5f, 125,   -85.5f, 9},
        {bitterCries,      bitterGore,  darkGuildFrames,  247,    -25, -87, 23, 0,    1,      250,  fiveGore,      plain},
     {}, makeBoss},
    // Never decides anything but standing still: only its health matters.
    {EnemyKind::CreditsFigure, -1,
        {true,  400,   450,   5.8333335f, 7.5f,       200,    40,     32,    15,    -31,    0},
        {},
     {}, nullptr},
};
// clang-format on

}  // namespace

// The row belongs to a constant table that lasts for the whole run, so a caller may keep the
// reference.
const EnemyRow& enemyRow(EnemyKind kind)
{
    return rowOfKind(enemyTable, kind);
}

// The credits figure has -1 as its map number and no maker; addCreditsFigures builds those figures
// directly.
const EnemyRow* placedEnemyRow(int what)
{
    return rowPlacedAs(enemyTable, what);
}

// Assigns every value rather than adding to it, so it may run again on the same enemy. Doing so
// refills health and drops any raise the constructor gave hitOffsetY.
void applyTuning(Enemy& enemy, const EnemyTuning& tuning)
{
    // Scales walking speed, health and damage only. At a factor of 1.5 a BadBrother gets 360
    // health, 123 damage and a moveSpeed of 3.5, while its ranges and jump stay put. The factor is
    // read here, so a later change reaches an enemy only through another call.
    const float f = difficultyFactor;
    enemy.canJump = tuning.canJump;
    enemy.jumpRange = tuning.jumpRange;
    enemy.sightRange = tuning.sightRange;
    // This also scales how fast vx may change, and how near the hero's x an enemy waits when he is
    // above or below.
    enemy.moveSpeed = tuning.moveSpeed * f;
    enemy.jumpSpeed = tuning.jumpSpeed;
    enemy.health = tuning.health * f;
    enemy.attackDamage = tuning.attackDamage * f;
    enemy.reach = tuning.reach;
    // One table value feeds both fields. Enemy::chooseAction relies on them being close: a smaller
    // attackRange would leave no distance at which it attacks, only approaching or backing off.
    enemy.attackRange = tuning.reach;
    enemy.hitSize = tuning.hitSize;
    enemy.hitOffsetY = tuning.hitOffsetY;
}

// Appends pictures, cries and gore to what the enemy already has, so it must run once per enemy; a
// second run would double every animation and shift no earlier index.
void applyLook(Enemy& enemy, const EnemyLook& look)
{
    std::vector<const sf::SoundBuffer*> cries;
    for (const EnemyCry& cry : look.woundCries)
        cries.push_back(&loadSoundBuffer(cry.sound));
    // The enemy keeps the bare address, so the loaded buffer has to outlive it.
    enemy.deathSound = &loadSoundBuffer(look.deathSound);
    // The append order sets each picture's index, which is what attackFrame refers to.
    for (const EnemyFrameRow& row : look.frames)
        enemy.animations[row.animation].push_back({&loadImage(row.picture), row.duration});
    enemy.centerOverrideY = look.centerY;
    enemy.boxLeft = look.boxLeft;
    enemy.boxTop = look.boxTop;
    enemy.boxRight = look.boxRight;
    enemy.boxBottom = look.boxBottom;
    enemy.attackFrame = look.attackFrame;
    // cries was filled in the order of look.woundCries, so the same i pairs each buffer with its
    // own pitch range.
    for (std::size_t i = 0; i < cries.size(); ++i)
        enemy.woundSounds.add(*cries[i], look.woundCries[i].lowPitch, look.woundCries[i].highPitch);
    enemy.goreCount = look.goreCount;
    for (const char* picture : look.gore)
        enemy.addGoreImage(picture);
    if (look.tint != sf::Color::White)
        enemy.sprite.setColor(look.tint);
}
