#include "app/screens/SettingsScreen.h"

#include "app/DataFiles.h"
#include "app/EventPump.h"
#include "app/Gamepad.h"
#include "app/Globals.h"
#include "app/Resources.h"
#include "app/screens/ScreenPicture.h"
#include "app/Window.h"
#include "audio/AudioSettings.h"
#include "audio/WeakSound.h"
#include "map/BigImage.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

enum Row { MusicRow, EffectsRow, FullscreenRow, ScaleRow, FlashesRow, TimerRow, GhostRow, FirstActionRow, DefaultsRow = FirstActionRow + actionCount };

constexpr int volumeStep = 10;

std::optional<Action> actionAt(int row)
{
    if (row < FirstActionRow || row >= DefaultsRow)
        return std::nullopt;
    return static_cast<Action>(row - FirstActionRow);
}

int& volumeOf(Settings& settings, int row)
{
    return row == MusicRow ? settings.musicVolume : settings.effectsVolume;
}

SettingsChange volumeChange(int row)
{
    return row == MusicRow ? SettingsChange::MusicVolume : SettingsChange::EffectsVolume;
}

bool isKey(Binding pressed, sf::Keyboard::Key key)
{
    return pressed == Binding::key(key);
}

// A change of the row's value: -1 left, +1 right, 0 Return (a step on, round and round).
SettingsChange change(SettingsModel& model, int direction)
{
    Settings& settings = model.settings;
    switch (model.row) {
    case MusicRow:
    case EffectsRow: {
        int& volume = volumeOf(settings, model.row);
        volume = direction == 0 ? (volume >= 100 ? 0 : std::min(100, volume + volumeStep))
                                : std::clamp(volume + direction * volumeStep, 0, 100);
        return volumeChange(model.row);
    }
    case FullscreenRow:
        settings.fullscreen = !settings.fullscreen;
        return SettingsChange::Fullscreen;
    case ScaleRow:
        settings.scale = settings.scale == ScaleMode::Fit ? ScaleMode::Integer : ScaleMode::Fit;
        return SettingsChange::Scale;
    case FlashesRow:
        settings.softFlashes = !settings.softFlashes;
        return SettingsChange::Flashes;
    case TimerRow: {
        constexpr RunTimer order[] = {RunTimer::Off, RunTimer::Level, RunTimer::Game};
        const int now = static_cast<int>(settings.timer);
        settings.timer = order[(now + (direction < 0 ? 2 : 1)) % 3];
        return SettingsChange::Timer;
    }
    case GhostRow:
        settings.ghost = !settings.ghost;
        return SettingsChange::Ghost;
    case DefaultsRow:
        if (direction != 0)
            return SettingsChange::None;
        settings.bindings = Bindings::defaults();
        model.message = "Every action has its default keys again.";
        return SettingsChange::Bindings;
    default:
        break;
    }
    if (direction != 0) {
        model.slot = std::clamp(model.slot + direction, 0, bindingSlots - 1);
        return SettingsChange::Moved;
    }
    model.capturing = actionAt(model.row);
    model.message = std::string("Press a key or mouse button for ") + actionInfo(*model.capturing).caption +
                    ". Escape keeps it.";
    return SettingsChange::None;
}

SettingsChange capture(SettingsModel& model, Binding pressed, bool fromPad)
{
    if (isKey(pressed, sf::Keyboard::Escape)) {
        model.capturing.reset();
        model.message.clear();
        return SettingsChange::None;
    }
    if (fromPad)
        return SettingsChange::None;
    const Action action = *model.capturing;
    const std::optional<Action> owner = model.settings.bindings.actionOf(pressed);
    const std::string name = bindingName(pressed);
    switch (bind(model.settings.bindings, action, model.slot, pressed)) {
    case BindOutcome::Reserved:
        model.message = name + " is the game's own. Press another, or Escape.";
        return SettingsChange::None;
    case BindOutcome::LastKey:
        model.message = name + " is the only key for " + actionInfo(*owner).caption + ". Press another, or Escape.";
        return SettingsChange::None;
    case BindOutcome::Swapped:
        model.message = owner && *owner != action
                            ? name + " was for " + actionInfo(*owner).caption + ", which has this one's key now."
                            : "";
        break;
    case BindOutcome::Bound:
        model.message.clear();
        break;
    }
    model.capturing.reset();
    return SettingsChange::Bindings;
}

}  // namespace

int actionRow(Action action)
{
    return FirstActionRow + static_cast<int>(action);
}

SettingsChange handleSettingsPress(SettingsModel& model, Binding pressed, bool fromPad)
{
    if (model.capturing)
        return capture(model, pressed, fromPad);
    using K = sf::Keyboard;
    if (isKey(pressed, K::Escape))
        return SettingsChange::Leave;
    if (isKey(pressed, K::Up) || isKey(pressed, K::Down)) {
        model.row = std::clamp(model.row + (isKey(pressed, K::Up) ? -1 : 1), 0, settingsRowCount - 1);
        model.message.clear();
        return SettingsChange::Moved;
    }
    if (isKey(pressed, K::Left) || isKey(pressed, K::Right))
        return change(model, isKey(pressed, K::Left) ? -1 : 1);
    if (isKey(pressed, K::Enter) || isKey(pressed, K::Space))
        return change(model, 0);
    if ((isKey(pressed, K::Delete) || isKey(pressed, K::Backspace)) && actionAt(model.row)) {
        const ActionInfo& action = actionInfo(*actionAt(model.row));
        Binding& binding = model.settings.bindings.of(action.action)[model.slot];
        if (binding.empty())
            return SettingsChange::None;
        if (action.needed && model.settings.bindings.count(action.action) == 1) {
            model.message = std::string(action.caption) + " needs a key: set another before this one goes.";
            return SettingsChange::None;
        }
        binding = Binding();
        model.message.clear();
        return SettingsChange::Bindings;
    }
    return SettingsChange::None;
}

std::string settingsCaption(int row)
{
    switch (row) {
    case MusicRow: return "Music volume";
    case EffectsRow: return "Effects volume";
    case FullscreenRow: return "Full screen at start";
    case ScaleRow: return "Scaling";
    case FlashesRow: return "Soften white flashes";
    case TimerRow: return "Timer";
    case GhostRow: return "Best run's ghost";
    case DefaultsRow: return "Reset keys to defaults";
    default: break;
    }
    return actionInfo(*actionAt(row)).caption;
}

std::string settingsValueText(const SettingsModel& model, int row)
{
    const Settings& settings = model.settings;
    switch (row) {
    case MusicRow: return std::to_string(settings.musicVolume) + " %";
    case EffectsRow: return std::to_string(settings.effectsVolume) + " %";
    case FullscreenRow: return settings.fullscreen ? "yes" : "no";
    case ScaleRow: return settings.scale == ScaleMode::Fit ? "fit the screen" : "whole multiples";
    case FlashesRow: return settings.softFlashes ? "yes" : "no";
    case TimerRow: return settings.timer == RunTimer::Off ? "off" : settings.timer == RunTimer::Level ? "level time" : "game time";
    case GhostRow: return settings.ghost ? "yes" : "no";
    case DefaultsRow: return "Return";
    default: break;
    }
    std::string text;
    for (const Binding& binding : settings.bindings.of(*actionAt(row))) {
        if (!text.empty())
            text += "   ";
        text += binding.empty() ? std::string("-") : bindingName(binding);
    }
    return text;
}

namespace {

// The rows' place on the picture, and the two lines below them inside its panel.
constexpr float rowTop = 124;
constexpr float rowStep = 25;
constexpr float noteStep = 20;
constexpr float messageTop = rowTop + settingsRowCount * rowStep + 2;
constexpr float notSavedTop = messageTop + noteStep;
constexpr float captionX = 110;
constexpr float valueX = 340;
constexpr float slotWidth = 90;

// Lines below the rows, each centred and made smaller until it fits the panel (a long path).
void drawNote(const std::string& text, float top, sf::Color colour)
{
    sf::Text note("", loadFont(gameFontPath), 17);
    note.setFillColor(colour);
    note.setOutlineColor(sf::Color(20, 10, 10));
    note.setOutlineThickness(1.5f);
    std::size_t from = 0;
    for (float y = top; from <= text.size(); y += noteStep) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        note.setString(text.substr(from, end - from));
        from = end + 1;
        note.setCharacterSize(17);
        while (note.getLocalBounds().width > 600 && note.getCharacterSize() > 10)
            note.setCharacterSize(note.getCharacterSize() - 1);
        const sf::FloatRect bounds = note.getLocalBounds();
        note.setOrigin(std::round(bounds.left + bounds.width / 2), 0);
        note.setPosition(400, y);
        theWindow->draw(note);
    }
}

void drawRows(const SettingsModel& model)
{
    const sf::Font& font = loadFont(gameFontPath);
    sf::Text text("", font, 21);
    text.setOutlineColor(sf::Color(20, 10, 10));
    text.setOutlineThickness(1.5f);
    for (int row = 0; row < settingsRowCount; ++row) {
        const float y = rowTop + row * rowStep;
        const bool chosen = row == model.row;
        if (chosen) {
            sf::RectangleShape band({600, rowStep - 3});
            band.setPosition(100, y - 4);
            band.setFillColor(sf::Color(140, 24, 20, 110));
            theWindow->draw(band);
        }
        text.setFillColor(chosen ? sf::Color(255, 235, 200) : sf::Color(220, 205, 185));
        text.setString(settingsCaption(row));
        text.setPosition(captionX, y);
        theWindow->draw(text);
        if (const std::optional<Action> action = actionAt(row)) {
            const ActionBindings& slots = model.settings.bindings.of(*action);
            for (int slot = 0; slot < bindingSlots; ++slot) {
                const float x = valueX + slot * slotWidth;
                if (chosen && slot == model.slot) {
                    sf::RectangleShape box({slotWidth - 6, rowStep - 7});
                    box.setPosition(x - 4, y - 2);
                    box.setFillColor(model.capturing ? sf::Color(255, 220, 120, 90) : sf::Color::Transparent);
                    box.setOutlineColor(sf::Color(255, 220, 160));
                    box.setOutlineThickness(2);
                    theWindow->draw(box);
                }
                // Smaller and centred, so "MouseRight" keeps to its slot.
                text.setCharacterSize(16);
                text.setString(slots[slot].empty() ? "-" : bindingName(slots[slot]));
                const sf::FloatRect bounds = text.getLocalBounds();
                text.setOrigin(std::round(bounds.left + bounds.width / 2), 0);
                text.setPosition(x + slotWidth / 2 - 7, y + 3);
                theWindow->draw(text);
                text.setOrigin(0, 0);
                text.setCharacterSize(21);
            }
            continue;
        }
        text.setString(settingsValueText(model, row));
        // The last row's caption is longer than the others.
        text.setPosition(row == DefaultsRow ? valueX + 60 : valueX, y);
        theWindow->draw(text);
    }
    if (!model.message.empty())
        drawNote(model.message, messageTop, sf::Color(255, 200, 120));
    if (!model.notSaved.empty())
        drawNote("NOT SAVED: " + model.notSaved, notSavedTop, sf::Color(255, 70, 50));
}

// What became of the settings file after a change.
void noteKept(SettingsModel& model, const SettingsKept& kept)
{
    switch (kept.outcome) {
    case SettingsKept::Outcome::NotWritten:
        model.notSaved = kept.text;
        break;
    case SettingsKept::Outcome::Written:
        if (!kept.text.empty())
            model.message = kept.text;
        [[fallthrough]];
    case SettingsKept::Outcome::Unchanged:
        // What the file holds is what the screen shows.
        model.notSaved.clear();
        break;
    }
}

}  // namespace

void runSettings(const char* musicTrack)
{
    SettingsModel model;
    model.settings = gameSettings();
    theWindow->setView(pictureView());
    BigImage picture;
    loadScreenPicture(picture, Gamepads::instance().connected() ? "./images/screens/settings_pad.png"
                                                                : "./images/screens/settings.png");
    BigSprite screen(picture);

    sf::Music preview;
    std::string problem;
    const bool previewOpen = soundEnabled && openMusicTrack(preview, musicTrack, problem);
    if (soundEnabled && !previewOpen)
        std::cerr << "runSettings(): " << musicTrack << " " << problem << std::endl;
    preview.setLoop(true);
    WeakSound sample(loadSoundBuffer("./sounds/misc/plank.ogg"));

    bool done = false;
    while (!done && theWindow->isOpen()) {
        while (const std::optional<sf::Event> event = EventPump::next()) {
            if (event->type == sf::Event::Closed) {
                done = true;
                break;
            }
            const std::optional<Binding> pressed = pressedBy(*event);
            if (!pressed)
                continue;
            const SettingsChange change = handleSettingsPress(model, *pressed, EventPump::lastFromPad());
            switch (change) {
            case SettingsChange::Leave:
                done = true;
                break;
            case SettingsChange::MusicVolume:
            case SettingsChange::EffectsVolume:
                gameSettings().musicVolume = model.settings.musicVolume;
                gameSettings().effectsVolume = model.settings.effectsVolume;
                applyVolumes();
                if (model.row == EffectsRow)
                    sample.play();
                break;
            case SettingsChange::Fullscreen:
                gameSettings().fullscreen = model.settings.fullscreen;
                if (fullscreen != model.settings.fullscreen)
                    toggleFullscreen();
                break;
            case SettingsChange::Scale:
                gameSettings().scale = model.settings.scale;
                scaleMode = model.settings.scale;
                fitPictureToWindow();
                break;
            case SettingsChange::Flashes:
                gameSettings().softFlashes = model.settings.softFlashes;
                break;
            case SettingsChange::Timer:
                gameSettings().timer = model.settings.timer;
                break;
            case SettingsChange::Ghost:
                gameSettings().ghost = model.settings.ghost;
                break;
            case SettingsChange::Bindings:
                gameSettings().bindings = model.settings.bindings;
                break;
            case SettingsChange::None:
            case SettingsChange::Moved:
                break;
            }
            if (done)
                break;
            if (change != SettingsChange::None && change != SettingsChange::Moved)
                noteKept(model, keepGameSettings(SettingsChangedBy::Player));
        }
        if (previewOpen) {
            // The music row plays the music, so its loudness is heard as it is set.
            const bool wanted = model.row == MusicRow;
            preview.setVolume(musicTrackVolume(55));
            if (wanted && preview.getStatus() != sf::SoundSource::Playing)
                preview.play();
            else if (!wanted && preview.getStatus() == sf::SoundSource::Playing)
                preview.pause();
        }
        if (!theWindow->isOpen())
            break;
        theWindow->setView(pictureView());
        theWindow->clear(sf::Color::Black);
        theWindow->draw(screen);
        drawRows(model);
        displayFrame();
    }
    preview.stop();
}
