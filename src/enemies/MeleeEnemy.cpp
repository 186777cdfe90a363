#include "enemies/MeleeEnemies.h"

#include "actors/Bullets.h"
#include "actors/PowerUps.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "app/Resources.h"
#include "world/World.h"

#include <cassert>
#include <vector>

namespace {

const char* const rooor = "./sounds/actors/bizarrovarrok/rooor.ogg";
const char* const gore0 = "./sounds/misc/gore0.wav";

const EnemyCry badBrotherCries[] = {
    {"./sounds/actors/badbrother/wound0.ogg", 0.77f, 0.83f},
    {"./sounds/actors/badbrother/wound1.ogg", 0.77f, 0.83f},
};
const EnemyCry longmoanCries[] = {{rooor, 0.9f, 1.1f}};
const EnemyCry skarvelCries[] = {{rooor, 0.9f, 1.1f}};
const EnemyCry bitterCries[] = {{"./sounds/actors/bitter/wound.ogg", 0.9f, 1.1f}};
const EnemyCry amazonGirlCries[] = {{"./sounds/actors/amazongirl/wound.ogg", 0.9f, 1.1f}};

// Animation numbers: 0 idle, 1 walk, 2 jump, 3 attack; 5 and 6 are loaded but never shown.
const EnemyFrameRow badBrotherFrames[] = {
    {0, "./images/actors/badbrother/laugh0.png", 30},  {0, "./images/actors/badbrother/laugh1.png", 30},
    {1, "./images/actors/badbrother/walk0.png", 12},   {1, "./images/actors/badbrother/walk1.png", 12},
    {1, "./images/actors/badbrother/walk2.png", 12},   {1, "./images/actors/badbrother/walk3.png", 12},
    {3, "./images/actors/badbrother/hammer0.png", 3},  {3, "./images/actors/badbrother/hammer1.png", 3},
    {3, "./images/actors/badbrother/hammer2.png", 6},  {3, "./images/actors/badbrother/hammer1.png", 3},
};
const EnemyFrameRow longmoanFrames[] = {
    {0, "./images/actors/longmoan/walk2.png", 6000},
    {1, "./images/actors/longmoan/walk0.png", 12},     {1, "./images/actors/longmoan/walk1.png", 12},
    {1, "./images/actors/longmoan/walk2.png", 12},     {1, "./images/actors/longmoan/walk3.png", 12},
    {2, "./images/actors/longmoan/jump.png", 6000},
    {3, "./images/actors/longmoan/attack0.png", 3},    {3, "./images/actors/longmoan/attack1.png", 3},
    {3, "./images/actors/longmoan/attack2.png", 6},
};
const EnemyFrameRow skarvelFrames[] = {
    {0, "./images/actors/skarvel/idle.png", 6000},
    {1, "./images/actors/skarvel/run0.png", 3},        {1, "./images/actors/skarvel/run1.png", 3},
    {1, "./images/actors/skarvel/run2.png", 3},        {1, "./images/actors/skarvel/run3.png", 3},
    {2, "./images/actors/skarvel/jump.png", 6000},
    {3, "./images/actors/skarvel/hit0.png", 3},        {3, "./images/actors/skarvel/hit1.png", 3},
    {3, "./images/actors/skarvel/hit2.png", 6},        {3, "./images/actors/skarvel/hit1.png", 3},
};
const EnemyFrameRow bitterFrames[] = {
    {0, "./images/actors/bitter/idle.png", 6000},
    {1, "./images/actors/bitter/walk0.png", 18},       {1, "./images/actors/bitter/walk1.png", 18},
    {1, "./images/actors/bitter/walk2.png", 18},       {1, "./images/actors/bitter/walk3.png", 18},
    {3, "./images/actors/bitter/attack0.png", 9},      {3, "./images/actors/bitter/attack1.png", 3},
    {3, "./images/actors/bitter/attack2.png", 15},
    {6, "./images/actors/bitter/defend.png", 6000},
    {5, "./images/actors/bitter/fall0.png", 9},        {5, "./images/actors/bitter/fall1.png", 9},
};
const EnemyFrameRow amazonGirlFrames[] = {
    {0, "./images/actors/amazongirl/idle0.png", 30},   {0, "./images/actors/amazongirl/idle1.png", 30},
    {1, "./images/actors/amazongirl/run0.png", 3},     {1, "./images/actors/amazongirl/run1.png", 3},
    {1, "./images/actors/amazongirl/run2.png", 3},     {1, "./images/actors/amazongirl/run3.png", 3},
    {2, "./images/actors/amazongirl/jump.png", 6000},
    {3, "./images/actors/amazongirl/attack0.png", 3},  {3, "./images/actors/amazongirl/attack1.png", 3},
    {3, "./images/actors/amazongirl/attack2.png", 6},  {3, "./images/actors/amazongirl/attack1.png", 3},
};

const char* const fourGore[] = {"./images/particles/bone.png", "./images/particles/blood0.png",
                                "./images/particles/blood1.png", "./images/particles/blood2.png"};
const char* const threeGore[] = {"./images/particles/bone.png", "./images/particles/blood0.png",
                                 "./images/particles/blood1.png"};

// How each kind looks and sounds. centre: the feet row of its pictures; box: left, top,
// right, bottom from the feet; hit at: the attack picture that strikes; gore: particles burst.
// kind                     cries             death sound                         pictures          centre  box                 hit at  gore  gore pictures
const MeleeLook lookTable[] = {
    {EnemyKind::BadBrother, badBrotherCries,  gore0,                              badBrotherFrames, 114,    -25, -75, 10, 9,    2,      65,   fourGore},
    {EnemyKind::Longmoan,   longmoanCries,    gore0,                              longmoanFrames,   114,    -12, -41, 12, 9,    1,      21,   threeGore},
    {EnemyKind::Skarvel,    skarvelCries,     gore0,                              skarvelFrames,    125,    -12, -52, 12, -2,   2,      21,   threeGore},
    {EnemyKind::Bitter,     bitterCries,      "./sounds/actors/bitter/gore.ogg",  bitterFrames,     247,    -14, -62, 14, 3,    1,      75,   threeGore},
    {EnemyKind::AmazonGirl, amazonGirlCries,  gore0,                              amazonGirlFrames, 120,    -10, -51, 14, -1,   1,      21,   threeGore},
};

}  // namespace

const MeleeLook& meleeLook(EnemyKind kind)
{
    for (const MeleeLook& look : lookTable)
        if (look.kind == kind)
            return look;
    assert(!"no melee look for this kind");
    return lookTable[0];
}

MeleeEnemy::MeleeEnemy(EnemyKind kind) : tuning(&enemyTuning(kind))
{
    const MeleeLook& look = meleeLook(kind);
    std::vector<const sf::SoundBuffer*> cries;
    for (const EnemyCry& cry : look.woundCries)
        cries.push_back(&loadSoundBuffer(cry.sound));
    deathSound = &loadSoundBuffer(look.deathSound);
    for (const EnemyFrameRow& row : look.frames)
        animations[row.animation].push_back({&loadImage(row.picture), row.duration});
    centerOverrideY = look.centerY;
    boxLeft = look.boxLeft;
    boxTop = look.boxTop;
    boxRight = look.boxRight;
    boxBottom = look.boxBottom;
    attackFrame = look.attackFrame;
    for (std::size_t i = 0; i < cries.size(); ++i)
        woundSounds.add(*cries[i], look.woundCries[i].lowPitch, look.woundCries[i].highPitch);
    goreCount = look.goreCount;
    for (const char* picture : look.gore)
        addGoreImage(picture);
    setupStats();
    hitOffsetY += tuning->hitOffsetRaise;
}

void MeleeEnemy::setupStats()
{
    applyTuning(*this, *tuning);
}

void MeleeEnemy::retune(EnemyKind kind)
{
    tuning = &enemyTuning(kind);
    setupStats();
    hitOffsetY += tuning->hitOffsetRaise;
}

void BadBrother::onKilled(Bullet& bullet)
{
    // One in five cigars, two in five ale, two in five nothing.
    std::unique_ptr<PowerUp> drop;
    switch (Random::integer(0, 4)) {
    case 0:
        drop = std::make_unique<PowerUpCigars>();
        break;
    case 1:
    case 2:
        drop = std::make_unique<PowerUpAle>();
        break;
    default:
        return;
    }
    drop->x = x;
    drop->y = y - (boxBottom - boxTop) * 0.5f;
    drop->vx = bullet.vx < 0 ? -0.5f : 0.5f;
    drop->vy = -0.8333333f;
    currentWorld->powerUps_.push_back(std::move(drop));
}

GoldenBitter::GoldenBitter()
{
    sprite.setColor(sf::Color(255, 255, 0, 255));
    retune(EnemyKind::GoldenBitter);
}
