// The kinds of timed action a performance plays. Each keeps a plain reference to what it
// changes; the owner of that object keeps it alive as long as the performance.
#pragma once

#include "app/Resources.h"
#include "map/BigImage.h"
#include "performance/Performance.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Shape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>
#include <variant>

class Cutscene;
class WeakSound;

// Only takes up time.
class PADelay : public PerformanceAction {
public:
    void update(float, float, float) override {}
};

// A sprite, a large picture, a text or a shape whose colour can be faded.
using FadableDrawable = std::variant<sf::Sprite*, BigSprite*, sf::Text*, sf::Shape*>;

// Fades a drawable in (alpha 0 to 255) or out, from the colour it had when the action was made.
class PAFadeDrawable : public PerformanceAction {
public:
    PAFadeDrawable(FadableDrawable drawable, bool fadeIn);
    void update(float percent, float elapsed, float time) override;

private:
    FadableDrawable drawable_;
    sf::Color colour_;
    bool fadeIn_;
};

// Scales a drawable from one factor to another.
class PAScaleDrawable : public PerformanceAction {
public:
    PAScaleDrawable(sf::Transformable& drawable, float from, float to);
    void update(float percent, float elapsed, float time) override;

private:
    sf::Transformable& drawable_;
    float from_, to_;
};

// Lowers the music's volume from startVolume to 0.
class PAFadeOutMusic : public PerformanceAction {
public:
    PAFadeOutMusic(sf::Music& music, float startVolume);
    void update(float percent, float elapsed, float time) override;

private:
    sf::Music& music_;
    float startVolume_;
};

// Plays a sound from its beginning when the action starts.
class PAPlaySound : public PerformanceAction {
public:
    explicit PAPlaySound(sf::Sound& sound) : sound_(sound) {}
    void update(float percent, float elapsed, float time) override;

private:
    sf::Sound& sound_;
};

class PAPlayWeakSound : public PerformanceAction {
public:
    explicit PAPlayWeakSound(WeakSound& sound) : sound_(sound) {}
    void update(float percent, float elapsed, float time) override;

private:
    WeakSound& sound_;
};

// Shows a cutscene slide: its picture, its caption and its line, when the slide begins.
class PAImageSoundTextSetter : public PerformanceAction {
public:
    PAImageSoundTextSetter(Cutscene& cutscene, const sf::SoundBuffer* sound, const Picture& image,
                           std::string text, bool italic);
    void update(float percent, float elapsed, float time) override;

private:
    Cutscene& cutscene_;
    const sf::SoundBuffer* sound_;  // none for a silent slide
    const Picture& image_;
    std::string text_;
    bool italic_;
};

// Walks the living hero to the right for as long as it lasts.
class PAPlayerMoveX : public PerformanceAction {
public:
    void update(float percent, float elapsed, float time) override;
};

// The hero's death throes: a scream, a stop and a look back over his shoulder.
class PAVarrokDying : public PerformanceAction {
public:
    void update(float percent, float elapsed, float time) override;
};

// The hero bursts.
class PAVarrokExplode : public PerformanceAction {
public:
    void update(float percent, float elapsed, float time) override;
};

// The alpha of a fade at `percent`.
sf::Uint8 fadeAlpha(float percent, bool fadeIn);
