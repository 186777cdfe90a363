/*
 * Runs the menu loop and turns key presses into a starting state for the game. handleMenuKey
 * decides what a key means from the current menu screen and writes the choice into the FlowState;
 * its MenuReaction tells runMenus what is left to do, such as opening the settings, loading a game
 * or playing a voice. Meanwhile a Performance drives the opacity and scale of the sprites that
 * drawFrame shows. runMenus returns nothing: the outcome is in the FlowState, and a closed window
 * ends the loop as well.
 */
#include "app/screens/MenuScreen.h"

#include "app/EventPump.h"
#include "app/FlashShade.h"
#include "app/Gamepad.h"
#include "app/FlowState.h"
#include "app/LevelTable.h"
#include "app/screens/AttractDemo.h"
#include "app/screens/HowToKeys.h"
#include "app/screens/SettingsScreen.h"
#include "app/screens/TimeAttackScreen.h"
#include "app/Globals.h"
#include "app/Language.h"
#include "app/Resources.h"
#include "app/SaveGame.h"
#include "app/Settings.h"
#include "app/screens/ScreenPicture.h"
#include "app/Window.h"
#include "audio/SoundVariations.h"
#include "audio/WeakSound.h"
#include "performance/Actions.h"
#include "performance/Performance.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <memory>

namespace {

struct DifficultyKey {
    sf::Keyboard::Key key;
    int difficulty;
    const char* voice;
};

const DifficultyKey difficultyKeys[] = {
    {sf::Keyboard::F1, 0, "./sounds/menu/puppies.ogg"},
    {sf::Keyboard::F2, 1, "./sounds/menu/steel2.ogg"},
    {sf::Keyboard::F3, 2, "./sounds/menu/oneManArmy.ogg"},
};

// The level of a level-select key (Control+Shift+1 to 8), or 0.
int selectedLevel(const KeyPress& key)
{
    if (!key.control || !key.shift || key.code < sf::Keyboard::Num1 || key.code > sf::Keyboard::Num8)
        return 0;
    // The digit key codes are consecutive, so Num3 minus Num0 gives 3.
    return key.code - sf::Keyboard::Num0;
}

}  // namespace

// cheatsUsed and totalKills are not reset here: handleMenuKey clears the first when a difficulty
// is chosen and the second when Space begins a new game.
void enterMenus(FlowState& flow)
{
    flow.level = -1;
    flow.difficulty = 0;
    flow.cheatedThisLevel = false;
    flow.creditsMode = false;
    flow.timeAttack = false;
}

MenuReaction handleMenuKey(MenuModel& menu, FlowState& flow, const KeyPress& key)
{
    // Tested before the menu state, so the level keys work on all three screens. The pick counts
    // as cheating for both the level and the run.
    if (const int level = selectedLevel(key)) {
        flow.level = level;
        flow.difficulty = 0;
        flow.cheatedThisLevel = true;
        flow.cheatsUsed = true;
        return {MenuEffect::Chosen};
    }
    // The difficulty and how-to screens share Escape as the way back; the how-to screen answers no
    // other key below.
    if (menu.state != MenuState::Start) {
        if (key.code == sf::Keyboard::Escape) {
            menu.state = MenuState::Start;
            return {MenuEffect::StateChanged};
        }
        if (menu.state != MenuState::Difficulty)
            return {};
        for (const DifficultyKey& choice : difficultyKeys) {
            // While difficulty 2 is locked, F3 matches nothing and falls out of the loop to the
            // empty reaction, so the player stays on this screen.
            if (key.code != choice.key || (choice.difficulty == 2 && !menu.badassUnlocked))
                continue;
            flow.difficulty = choice.difficulty;
            // A new run starts without the mark that an earlier level-select may have left.
            flow.cheatsUsed = false;
            return {MenuEffect::Chosen, choice.voice};
        }
        return {};
    }
    switch (key.code) {
    case sf::Keyboard::Escape:
        return {MenuEffect::Exit};
    case sf::Keyboard::C:
        flow.creditsMode = true;
        return {MenuEffect::Chosen};
    case sf::Keyboard::Space:
        flow.level = 1;
        totalKills = 0;
        menu.state = MenuState::Difficulty;
        return {MenuEffect::StateChanged};
    case sf::Keyboard::H:
        flow.level = 1;
        menu.state = MenuState::HowTo;
        return {MenuEffect::StateChanged};
    case sf::Keyboard::F1:
        return {MenuEffect::LoadGame};
    case sf::Keyboard::O:
        return {MenuEffect::Settings};
    case sf::Keyboard::T:
        return {MenuEffect::TimeAttack};
    default:
        return {};
    }
}

const char* menuPicture(MenuState state, bool badassUnlocked, bool pad)
{
    switch (state) {
    case MenuState::Start:
        return pad ? "./images/screens/start_exit_pad.png" : "./images/screens/start_exit.png";
    case MenuState::Difficulty:
        if (badassUnlocked)
            return pad ? "./images/screens/difficulty_badass_pad.png" : "./images/screens/difficulty_badass.png";
        return pad ? "./images/screens/difficulty_pad.png" : "./images/screens/difficulty.png";
    case MenuState::HowTo:
        // One picture serves with and without a pad; runMenus draws a HowToKeys over it.
        break;
    }
    return "./images/screens/howto.png";
}

void runMenus(FlowState& flow)
{
    enterMenus(flow);
    theWindow->setView(pictureView());
    MenuModel menu;
    menu.badassUnlocked = badassUnlocked();

    BigImage startPicture, difficultyPicture, howToPicture;
    // Which set of pictures is loaded; the loop compares it with the pad's presence to know when
    // to reload.
    bool padPictures = Gamepads::instance().connected();
    // Fills the same three images again, so a language or pad change needs no new sprites.
    auto loadPictures = [&] {
        loadScreenPicture(startPicture, menuPicture(MenuState::Start, menu.badassUnlocked, padPictures));
        loadScreenPicture(difficultyPicture, menuPicture(MenuState::Difficulty, menu.badassUnlocked, padPictures));
        loadScreenPicture(howToPicture, menuPicture(MenuState::HowTo, menu.badassUnlocked, padPictures));
    };
    loadPictures();
    BigSprite startScreen(startPicture);
    BigSprite difficultyScreen(difficultyPicture);
    BigSprite howToScreen(howToPicture);
    auto howToKeys = std::make_unique<HowToKeys>(gameSettings().bindings);

    sf::Sprite background;
    showPicture(background, loadImage("./images/screens/nuke_bg.png"));
    background.setColor(sf::Color(255, 255, 255, 0));
    background.setOrigin(400, 300);
    background.setPosition(400, 300);
    sf::RectangleShape flash({800, 600});
    flash.setFillColor(sf::Color::White);
    flash.setFillColor(sf::Color(255, 255, 255, 0));
    sf::RectangleShape shownFlash({800, 600});  // the flash as bright as the player's settings let it be
    FlashShade flashShade;

    WeakSound nuke(loadSoundBuffer("./sounds/menu/nuke.ogg"));
    WeakSound epic(loadSoundBuffer("./sounds/menu/tivolanEpic.ogg"));
    SoundVariations loadFailures;
    auto loadVoices = [&] {
        // Starts from an empty set, or a reload would add the two recordings a second time.
        loadFailures = SoundVariations();
        loadFailures.add(loadSoundBuffer("./sounds/menu/load1.ogg"), 1, 1);
        loadFailures.add(loadSoundBuffer("./sounds/menu/load2.ogg"), 1, 1);
    };
    loadVoices();
    WeakSound loadFailure;
    WeakSound voice;

    // Both threads start together. The start screen fades away over 2 s; then the background and
    // the start screen appear within 0.02 s and the nuke sounds, while the other thread brings up
    // the flash at 2.0 s. The flash holds for 0.25 s, is gone at 2.01 + 0.25 + 1.0 = 3.26 s, and
    // the last sound follows 0.75 s later, at 4.01 s.
    Performance show;
    PerformanceThread& pictures = show.addThread();
    pictures.add(std::make_unique<PAFadeDrawable>(&startScreen, false), 2.0f);
    pictures.add(std::make_unique<PAFadeDrawable>(&background, true), 0.01f);
    pictures.add(std::make_unique<PAFadeDrawable>(&startScreen, true), 0.01f);
    pictures.add(std::make_unique<PAPlayWeakSound>(nuke), 0.01f);
    pictures.add(std::make_unique<PAScaleDrawable>(background, 1.0f, 1.2f), 20.0f);
    PerformanceThread& blast = show.addThread();
    blast.addDelay(2.0f);
    blast.add(std::make_unique<PAFadeDrawable>(&flash, true), 0.01f);
    blast.addDelay(0.25f);
    blast.add(std::make_unique<PAFadeDrawable>(&flash, false), 1.0f);
    blast.addDelay(0.75f);
    blast.add(std::make_unique<PAPlayWeakSound>(epic), 0.01f);
    show.start();

    // Indexed by MenuState, so the order must follow the enum's values 0, 1 and 2.
    const BigSprite* const screens[] = {&startScreen, &difficultyScreen, &howToScreen};
    auto drawFrame = [&] {
        theWindow->setView(pictureView());
        theWindow->clear(sf::Color::Black);
        // Whatever is fully transparent costs a full-screen layer here and shows nothing.
        if (background.getColor().a > 0)
            theWindow->draw(background);
        const BigSprite& screen = *screens[static_cast<int>(menu.state)];
        if (screen.getColor().a > 0)
            theWindow->draw(screen);
        if (menu.state == MenuState::HowTo)
            theWindow->draw(*howToKeys);
        // The flash itself is left alone, since the show animates its alpha; only the copy takes
        // the softened value.
        shownFlash.setFillColor(sf::Color(255, 255, 255, flashShade.shown(flash.getFillColor().a, gameSettings().softFlashes)));
        if (shownFlash.getFillColor().a > 0)
            theWindow->draw(shownFlash);
        displayFrame();
    };

    sf::Clock idle;  // since the last input
    bool done = false;
    while (!done && theWindow->isOpen()) {
        // Restarting the clock afterwards, even when there was no run to show, makes the next
        // attempt wait the full time again. The continue checks the window before anything more is
        // drawn.
        if (menu.state == MenuState::Start && idle.getElapsedTime().asSeconds() >= attractAfterSeconds) {
            if (const std::optional<ReplayRun> run = attractRun())
                runAttractDemo(*run);
            idle.restart();
            theWindow->setView(pictureView());
            continue;
        }
        while (const std::optional<sf::Event> event = EventPump::next()) {
            if (event->type == sf::Event::Closed)
                return;
            if (event->type == sf::Event::KeyPressed || event->type == sf::Event::MouseButtonPressed ||
                event->type == sf::Event::MouseMoved)
                idle.restart();
            if (event->type != sf::Event::KeyPressed)
                continue;
            const KeyPress key{event->key.code, event->key.alt, event->key.control, event->key.shift};
            const MenuReaction reaction = handleMenuKey(menu, flow, key);
            if (reaction.effect == MenuEffect::Exit) {
                closeWindow();
                return;
            }
            if (reaction.effect == MenuEffect::Settings) {
                // The settings screen runs its own loop and writes to gameSettings() directly, so
                // the language is noted before the call for comparison, and the how-to keys are
                // rebuilt from the bindings after it.
                const std::string language = currentLanguage();
                runSettings(levelInfo(1, false).music);
                // Another language was chosen: its pictures and voices from now on.
                if (currentLanguage() != language) {
                    loadPictures();
                    loadVoices();
                }
                howToKeys = std::make_unique<HowToKeys>(gameSettings().bindings);
                theWindow->setView(pictureView());
                continue;
            }
            if (reaction.effect == MenuEffect::TimeAttack) {
                if (runTimeAttack(flow)) {
                    done = true;
                    break;
                }
                theWindow->setView(pictureView());
                continue;
            }
            if (reaction.effect == MenuEffect::LoadGame) {
                // A failed load falls through: its reaction carries no voice and is not Chosen, so
                // the menus go on after the failure sound.
                if (loadSavedGame(flow)) {
                    done = true;
                    break;
                }
                // Never the same recording twice in a row.
                loadFailure.stop();
                loadFailures.applyTo(loadFailure);
                loadFailure.play();
            }
            if (reaction.voice) {
                voice.setBuffer(loadSoundBuffer(reaction.voice));
                voice.play();
            }
            // Chosen also makes waitForNextFrame() true, so the loop is left before a later event
            // could set done back to false. After StateChanged the new screen is drawn before the
            // next key acts on it.
            done = reaction.effect == MenuEffect::Chosen;
            if (reaction.waitForNextFrame())
                break;
        }
        if (!theWindow->isOpen())
            return;
        // A pad plugged in or out: the pictures show the buttons there are.
        if (Gamepads::instance().connected() != padPictures) {
            padPictures = !padPictures;
            loadPictures();
        }
        // Only this loop advances the show; the wait for the voice below redraws without it, so
        // the picture stands still meanwhile.
        show.frame();
        drawFrame();
    }
    // The chosen difficulty is announced before the level starts.
    while (theWindow->isOpen() && voice.status() == sf::SoundSource::Playing)
        drawFrame();
}
