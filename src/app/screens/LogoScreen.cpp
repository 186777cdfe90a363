/*
 * Plays a fixed animation of three pictures and returns when it has run out or the window is
 * closed. Two threads of one Performance work side by side on the same sprites: one changes their
 * opacity and starts the sound, the other scales them. The loop only advances the show and draws
 * what is visible.
 */
#include "app/screens/LogoScreen.h"

#include "actors/SpriteTools.h"
#include "app/EventPump.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/Window.h"
#include "audio/AudioSettings.h"
#include "performance/Actions.h"
#include "performance/Performance.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <iostream>
#include <memory>
#include <string>

namespace {

const char* const logoPaths[] = {
    "./images/logos/harvulon.png",
    "./images/logos/fasko.png",
    "./images/logos/wendrel.png",
};

}  // namespace

void loadLogoPicture(sf::Texture& picture, const char* path)
{
    sf::Image pixels;
    if (std::string problem; !readPictureFile(path, pixels, problem))
        std::cerr << "loadLogoPicture(): " << path << " " << problem << std::endl;
    else
        (void)picture.loadFromImage(pixels);
}

void runLogos()
{
    // Loaded apart from the cache: they are shown once, and a missing one only stays empty.
    std::array<sf::Texture, 3> pictures;
    // The sprites only point at the textures, so pictures must outlive them and must not move.
    std::array<sf::Sprite, 3> logos;
    for (std::size_t i = 0; i < logos.size(); ++i) {
        loadLogoPicture(pictures[i], logoPaths[i]);
        pictures[i].setSmooth(true);
        logos[i].setTexture(pictures[i], true);
        logos[i].setColor(sf::Color(255, 255, 255, 0));
        const sf::Vector2u size = pictures[i].getSize();
        // Origin and position both sit at a centre, so scaling grows the logo evenly on all sides.
        logos[i].setOrigin(size.x / 2.0f, size.y / 2.0f);
        logos[i].setPosition(pictureWidth / 2, pictureHeight / 2);
    }
    sf::Sound plank(loadSoundBuffer("./sounds/misc/plank.ogg"));
    plank.setVolume(effectVolume(100));

    Performance show;
    PerformanceThread& fades = show.addThread();
    PerformanceThread& zoom = show.addThread();
    for (sf::Sprite& logo : logos) {
        fades.add(std::make_unique<PAFadeDrawable>(&logo, true), 0.01f);
        fades.add(std::make_unique<PAPlaySound>(plank), 0.01f);
        fades.add(std::make_unique<PAFadeDrawable>(&logo, false), 2.0f);
        // Matches the two 0.01 s steps on the other thread: both spend 2.02 s on a logo, so the
        // growth stays in step with the fade-out from the first logo to the last.
        zoom.addDelay(0.02f);
        zoom.add(std::make_unique<PAScaleDrawable>(logo, 1.0f, 1.2f), 2.0f);
    }

    theWindow->setView(pictureView());
    plank.play();
    show.start();
    while (!show.isDone() && theWindow->isOpen()) {
        theWindow->clear(sf::Color::Black);
        EventPump::discardAll();
        show.frame();
        for (std::size_t i : {0, 2, 1})
            if (logos[i].getColor().a > 0)
                theWindow->draw(logos[i]);
        displayFrame();
    }
}
