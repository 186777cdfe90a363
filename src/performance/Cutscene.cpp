/*
 * Turns tables of slides into cutscenes and plays them in the game window. Each slide puts entries
 * of equal total length on three parallel threads: one swaps picture, caption and voice, the other
 * two fade the picture and the caption. playCutscene() starts the threads, then advances them and
 * draws the shared sprite and text once per pass. Slides play in the order they were added.
 */
#include "performance/Cutscene.h"

#include "actors/Particles.h"
#include "app/EventPump.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/Translate.h"
#include "app/Window.h"
#include "performance/Actions.h"

#include <SFML/Window/Event.hpp>

#include <algorithm>

namespace {

struct Slide {
    const char* text;
    const char* image;
    const char* sound;
    bool italic;
};

// TRANSLATORS: the captions of the opening story, shown under its pictures while the narrator
// speaks the same words; the line breaks are where the caption breaks.
const Slide introSlides[] = {
    {N_("Once upon a time, there was a varrok,\nand he was elected by the people for his AWESOMENESS.\nAnd yea, he "
        "cared for the people of his domains."),
     "./images/cutscenes/intro0.png", "./sounds/cutscenes/intro0.ogg", true},
    {N_("One day, an evil force came to disrupt the peace."), "./images/cutscenes/intro1.png",
     "./sounds/cutscenes/intro1.ogg", true},
    {N_("The king and most of his people were slaughtered.\nAnd verily...\nthe varrok -- was -- pissed."),
     "./images/cutscenes/intro2.png", "./sounds/cutscenes/intro2.ogg", true},
    {N_("-Open up, asshole, we know you're there.\n-Take this boomstick, varrok. It's a gift from the high mages.\n-Who "
        "the fuck are you?\n"),
     "./images/cutscenes/intro3.png", "./sounds/cutscenes/intro3.ogg", false},
    {"", "./images/cutscenes/intro4.png", "./sounds/cutscenes/intro4.ogg", false},
    {N_("LET'S WRECK"), "./images/cutscenes/intro5.png", "./sounds/cutscenes/intro5.ogg", false},
};

const Slide babesSlides[] = {
    {N_("-Uhh, babes... too bad they're not on my side"), "./images/cutscenes/babes.png", "./sounds/cutscenes/babes.ogg",
     false},
};

// Images and sounds are all loaded here, before playback starts. The actions keep references to
// them, so they must stay loaded as long as the cutscene exists.
template <std::size_t N>
std::unique_ptr<Cutscene> build(const Slide (&slides)[N])
{
    auto cutscene = std::make_unique<Cutscene>();
    for (const Slide& slide : slides) {
        const Picture& image = loadImage(slide.image);
        const sf::SoundBuffer& sound = loadSoundBuffer(slide.sound);
        // An empty caption skips the lookup, because gettext answers an empty key with the
        // catalogue's header text.
        cutscene->addSlide(&sound, image, *slide.text ? _(slide.text) : "", slide.italic);
    }
    return cutscene;
}

}  // namespace

// The order of these threads matters: frame() runs them as added, so a new slide's content is in
// place before its fades are applied.
Cutscene::Cutscene()
    : pictureThread(addThread()), pictureFadeThread(addThread()), captionFadeThread(addThread())
{
    picture.setScale(0.8f, 0.8f);
    picture.setPosition(400, 210);
    caption.setPosition(400, 440);
    caption.setFont(loadFont(gameFontPath));
}

// A line of 3 s gives 3.2 s; one of 0.5 s gives 0.7 and is raised to 1. A length of 0 still counts
// as a line.
float slideLength(float lineSeconds)
{
    const float length = lineSeconds >= 0 ? lineSeconds + 0.2f : 5.0f;
    return length > 1.0f ? length : 1.0f;
}

void Cutscene::addSlide(const sf::SoundBuffer* sound, const Picture& image, const std::string& text, bool italic)
{
    const float total = slideLength(sound ? sound->getDuration().asSeconds() : -1.0f);
    const float fade = total * 0.1f;
    // The hold fills what the two fades leave, which keeps the three threads in step from slide to
    // slide. A line of 3.8 s makes a total of 4 s: 0.4 fading in, 3.2 held, 0.4 fading out.
    const float hold = total - 2 * fade;
    pictureThread.add(std::make_unique<PAImageSoundTextSetter>(*this, sound, image, text, italic), total);
    pictureFadeThread.add(std::make_unique<PAFadeDrawable>(&picture, true), fade);
    captionFadeThread.add(std::make_unique<PAFadeDrawable>(&caption, true), fade);
    pictureFadeThread.addDelay(hold);
    captionFadeThread.addDelay(hold);
    pictureFadeThread.add(std::make_unique<PAFadeDrawable>(&picture, false), fade);
    captionFadeThread.add(std::make_unique<PAFadeDrawable>(&caption, false), fade);
}

std::unique_ptr<Cutscene> buildIntroCutscene()
{
    return build(introSlides);
}

std::unique_ptr<Cutscene> buildBabesCutscene()
{
    return build(babesSlides);
}

void playCutscene(Cutscene& cutscene)
{
    cutscene.start();
    while (cutscene.isRunning()) {
        if (!theWindow->isOpen())
            return;
        while (const std::optional<sf::Event> event = EventPump::next()) {
            // This leaves only the event loop; whether playback ends is decided by the isOpen()
            // test after it.
            if (event->type == sf::Event::Closed)
                break;
            if (event->type == sf::Event::KeyPressed && event->key.code == sf::Keyboard::Escape) {
                // The rest of this pass still draws one more frame, with the threads stopped and
                // the picture as it was.
                cutscene.stop();
                break;
            }
        }
        if (!theWindow->isOpen())
            return;
        theWindow->setView(pictureView());
        theWindow->clear(sf::Color::Black);
        cutscene.frame();
        theWindow->draw(cutscene.caption);
        theWindow->draw(cutscene.picture);
        displayFrame();
    }
}
