// A narrated slideshow told with a performance: each slide shows a picture, plays a line
// and writes a caption, fading picture and caption in and out.
#pragma once

#include "audio/WeakSound.h"
#include "performance/Performance.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include "app/Resources.h"

#include <memory>
#include <string>

class Cutscene : public Performance {
public:
    Cutscene();

    // The slide lasts its line plus 0.2 s (5 s without a line), at least 1 s.
    void addSlide(const sf::SoundBuffer* sound, const Picture& image, const std::string& text, bool italic);

    sf::Sprite picture;
    sf::Text caption;
    WeakSound voice;
    PerformanceThread& pictureThread;
    PerformanceThread& pictureFadeThread;
    PerformanceThread& captionFadeThread;
};

// How long a slide lasts, in seconds, for a line of `lineSeconds` (negative: no line).
float slideLength(float lineSeconds);

// The story before the first level, and the one before the third.
std::unique_ptr<Cutscene> buildIntroCutscene();
std::unique_ptr<Cutscene> buildBabesCutscene();

// Plays the cutscene in the game window until it ends, Escape stops it or the window closes.
void playCutscene(Cutscene& cutscene);
