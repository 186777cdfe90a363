/*
 * Carries out the actions whose update() a PerformanceThread calls with the percent of their time
 * that has passed. The fades and the scaling recompute their value from that percent, so they
 * don't depend on how many calls came before. The sounds, the slide setter and the hero's death
 * act only when percent is exactly 0, which the thread passes once as an action begins, and ignore
 * later calls.
 */
#include "performance/Actions.h"

#include "actors/Player.h"
#include "actors/SpriteTools.h"
#include "app/Globals.h"
#include "audio/AudioSettings.h"
#include "audio/WeakSound.h"
#include "performance/Cutscene.h"
#include "world/World.h"

namespace {

constexpr float maxCaptionWidth = 780;

// Sprites and large pictures are tinted as a whole; texts and shapes by their fill.
sf::Color colourOf(const FadableDrawable& drawable)
{
    return std::visit(
        [](auto* shown) {
            if constexpr (requires { shown->getFillColor(); })
                return shown->getFillColor();
            else
                return shown->getColor();
        },
        drawable);
}

void setColour(const FadableDrawable& drawable, sf::Color colour)
{
    std::visit(
        [colour](auto* shown) {
            if constexpr (requires { shown->setFillColor(colour); })
                shown->setFillColor(colour);
            else
                shown->setColor(colour);
        },
        drawable);
}

}  // namespace

// Expects percent within 0 to 100, as the result must fit a byte. The fraction is cut off: 50
// percent gives 127.5 and so 127, fading in or out.
sf::Uint8 fadeAlpha(float percent, bool fadeIn)
{
    const float shown = fadeIn ? percent : 100 - percent;
    return static_cast<sf::Uint8>(static_cast<int>(shown * 255 / 100));
}

// The colour is read once, here. Updates change only its alpha, so a tint given to the drawable
// later is overwritten by the next update.
PAFadeDrawable::PAFadeDrawable(FadableDrawable drawable, bool fadeIn)
    : drawable_(drawable), colour_(colourOf(drawable)), fadeIn_(fadeIn)
{
}

void PAFadeDrawable::update(float percent, float, float)
{
    colour_.a = fadeAlpha(percent, fadeIn_);
    setColour(drawable_, colour_);
}

PAScaleDrawable::PAScaleDrawable(sf::Transformable& drawable, float from, float to)
    : drawable_(drawable), from_(from), to_(to)
{
    // Applied at construction, so the drawable already has its starting size while earlier actions
    // run.
    drawable_.setScale(from, from);
}

void PAScaleDrawable::update(float percent, float, float)
{
    const float scale = from_ + (to_ - from_) * percent / 100;
    drawable_.setScale(scale, scale);
}

PAFadeOutMusic::PAFadeOutMusic(sf::Music& music, float startVolume) : music_(music), startVolume_(startVolume) {}

void PAFadeOutMusic::update(float percent, float, float)
{
    music_.setVolume(musicTrackVolume((1 - percent / 100) * startVolume_));
}

void PAPlaySound::update(float percent, float, float)
{
    if (percent != 0)
        return;
    sound_.stop();
    sound_.play();
}

void PAPlayWeakSound::update(float percent, float, float)
{
    if (percent != 0)
        return;
    if (sound_.voice() >= 0)
        sound_.stop();
    sound_.play();
}

PAImageSoundTextSetter::PAImageSoundTextSetter(Cutscene& cutscene, const sf::SoundBuffer* sound,
                                               const Picture& image, std::string text, bool italic)
    : cutscene_(cutscene), sound_(sound), image_(image), text_(std::move(text)), italic_(italic)
{
}

void PAImageSoundTextSetter::update(float percent, float, float)
{
    if (percent != 0)
        return;
    showCentred(cutscene_.picture, image_);
    cutscene_.caption.setStyle(italic_ ? sf::Text::Italic : sf::Text::Regular);
    cutscene_.caption.setString(sf::String::fromUtf8(text_.begin(), text_.end()));
    // Measured after style and string are set, since both change the width. Local bounds leave out
    // the scale, so the previous slide's factor has no effect. A caption 1000 wide gets its origin
    // at 500 and a factor of 0.78, spanning about 390 to each side of its position.
    const float width = cutscene_.caption.getLocalBounds().width;
    cutscene_.caption.setOrigin(width * 0.5f, 0);
    // The caption font runs wider than the lines were written for: a line too long for the
    // window is narrowed to fit instead of being cut off at both edges.
    const float fit = width > maxCaptionWidth ? maxCaptionWidth / width : 1.0f;
    cutscene_.caption.setScale(fit, fit);
    if (sound_) {
        cutscene_.voice.setBuffer(*sound_);
        cutscene_.voice.play();
    } else {
        cutscene_.voice.stop();
    }
}

// Acts on every update, not just the first, and adds its bit to whatever input is already set.
void PAPlayerMoveX::update(float, float, float)
{
    if (Player* player = currentWorld ? currentWorld->getPlayer() : nullptr)
        player->input |= InputRight;
}

void PAVarrokDying::update(float percent, float, float)
{
    if (percent != 0)
        return;
    // The hero is already dead here, so he is reached directly rather than through getPlayer().
    Player& hero = currentWorld->hero();
    if (hero.voice.voice() >= 0)
        hero.voice.stop();
    hero.voice.volume = 80;
    hero.voice.update();
    hero.voiceSets[VoiceScream].applyTo(hero.voice);
    hero.voice.play();
    hero.resting = true;
    // With facing 0, a hero at (1000, 600) gets the target (1400, 400); otherwise (600, 400). The
    // mirroring and the sign of the rotation below follow the same test.
    if (hero.facing == 0)
        hero.setTarget(hero.x + 400, hero.y - 200);
    else
        hero.setTarget(hero.x - 400, hero.y - 200);
    setMirrored(hero.secondSprite, hero.facing == 0);
    setSpriteRotation(hero.secondSprite, hero.facing == 0 ? -30.0f : 30.0f);
}

void PAVarrokExplode::update(float percent, float, float)
{
    if (percent != 0)
        return;
    Player& hero = currentWorld->hero();
    hero.explode();
    // The scream begun by PAVarrokDying can still be sounding at this point.
    if (hero.voice.voice() >= 0)
        hero.voice.stop();
}
