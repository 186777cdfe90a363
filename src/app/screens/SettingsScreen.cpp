/*
 * Runs a list of rows in which a press changes a copy of the settings, and the result is applied
 * and kept at once. handleSettingsPress works on the SettingsModel alone and returns a
 * SettingsChange; runSettings then copies what changed into gameSettings(), carries out its effect
 * and has the settings kept. While model.capturing is set, presses go to capture() instead of
 * steering the list. The rows and notes are drawn from the model, so what a press decided shows in
 * the next frame. Leaving undoes nothing, as the changes have already been applied.
 */
#include "app/screens/SettingsScreen.h"

#include "app/DataFiles.h"
#include "app/EventPump.h"
#include "app/Gamepad.h"
#include "app/Globals.h"
#include "app/Language.h"
#include "app/Resources.h"
#include "app/screens/ScreenPicture.h"
#include "app/Translate.h"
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

// Rows from top to bottom: the fixed settings, then one row for each action in the order of
// Action's values, then the reset. The first action is row 8 and the reset is row 8 + actionCount.
// actionAt() and actionRow() convert by this offset, so a new fixed row belongs before
// FirstActionRow.
enum Row {
    MusicRow,
    EffectsRow,
    FullscreenRow,
    ScaleRow,
    FlashesRow,
    TimerRow,
    GhostRow,
    LanguageRow,
    FirstActionRow,
    DefaultsRow = FirstActionRow + actionCount
};

constexpr int volumeStep = 10;

// Empty for rows that are not an action's, which is how callers tell the two kinds apart.
std::optional<Action> actionAt(int row)
{
    if (row < FirstActionRow || row >= DefaultsRow)
        return std::nullopt;
    return static_cast<Action>(row - FirstActionRow);
}

// Expects one of the two volume rows: whatever is not MusicRow yields the effects volume. The
// reference lets change() write straight into the model.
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

// The language row's value: the language's own name, or the system's with it in brackets.
std::string languageCaption(const std::string& setting)
{
    if (!setting.empty())
        return languageName(setting);
    // TRANSLATORS: the language setting that follows the desktop's language, named in brackets.
    return formatted(_("system (%s)"), languageName(languageFromEnvironment(startingEnvironment())));
}

// A change of the row's value: -1 left, +1 right, 0 Return (a step on, round and round).
SettingsChange change(SettingsModel& model, int direction)
{
    Settings& settings = model.settings;
    switch (model.row) {
    case MusicRow:
    case EffectsRow: {
        // The arrows stop at the ends: Left at 5 gives -5, clamped to 0. Return wraps: 95 goes to
        // 100, and the next Return to 0.
        int& volume = volumeOf(settings, model.row);
        volume = direction == 0 ? (volume >= 100 ? 0 : std::min(100, volume + volumeStep))
                                : std::clamp(volume + direction * volumeStep, 0, 100);
        return volumeChange(model.row);
    }
    case FullscreenRow:
        // With two values, left, right and Return all do the same, so the direction is ignored.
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
        // Adding 2 modulo 3 is one step back: Left from index 0 gives 2, the game time. The cast
        // takes the enum's value as an index into order, so the two must keep the same sequence.
        settings.timer = order[(now + (direction < 0 ? 2 : 1)) % 3];
        return SettingsChange::Timer;
    }
    case GhostRow:
        settings.ghost = !settings.ghost;
        return SettingsChange::Ghost;
    case LanguageRow: {
        // The system's first, then every language; round and round.
        const std::span<const LanguageInfo> languages = languageTable();
        const int choices = static_cast<int>(languages.size()) + 1;
        // 0 stands for the system's language and i + 1 for languages[i]. A code that is not in the
        // table leaves 0, so the next step starts from the system's entry.
        int now = 0;
        for (int i = 0; i < static_cast<int>(languages.size()); ++i)
            if (settings.language == languages[i].code)
                now = i + 1;
        // With three languages there are four choices: Left from 0 gives (0 + 3) % 4 = 3, which is
        // languages[2].
        const int next = (now + (direction < 0 ? choices - 1 : 1)) % choices;
        settings.language = next == 0 ? "" : languages[next - 1].code;
        return SettingsChange::Language;
    }
    case DefaultsRow:
        // Only Return resets, so Left and Right on this row cannot wipe the bindings.
        if (direction != 0)
            return SettingsChange::None;
        settings.bindings = Bindings::defaults();
        model.message = _("Every action has its default keys again.");
        return SettingsChange::Bindings;
    default:
        break;
    }
    // Only action rows get here, as the others have returned; that is why actionAt() below has a
    // value.
    if (direction != 0) {
        model.slot = std::clamp(model.slot + direction, 0, bindingSlots - 1);
        return SettingsChange::Moved;
    }
    // From now on handleSettingsPress sends presses to capture(). No setting has changed yet, so
    // None is returned and nothing is kept.
    model.capturing = actionAt(model.row);
    model.message = formatted(_("Press a key or mouse button for %s. Escape keeps it."),
                              _(actionInfo(*model.capturing).caption));
    return SettingsChange::None;
}

// Takes the press meant for model.slot of the waiting action; model.capturing must be set.
// Capturing ends on Escape or a successful bind, while a refused press leaves it on for another
// try.
SettingsChange capture(SettingsModel& model, Binding pressed, bool fromPad)
{
    if (isKey(pressed, sf::Keyboard::Escape)) {
        model.capturing.reset();
        model.message.clear();
        return SettingsChange::None;
    }
    // Comes after the Escape test, so a pad can still cancel, but its presses never become
    // bindings.
    if (fromPad)
        return SettingsChange::None;
    const Action action = *model.capturing;
    // Looked up before bind() alters the bindings, because the messages name the action that had
    // the key until now.
    const std::optional<Action> owner = model.settings.bindings.actionOf(pressed);
    const std::string name = bindingCaption(pressed);
    switch (bind(model.settings.bindings, action, model.slot, pressed)) {
    case BindOutcome::Reserved:
        model.message = formatted(_("%s is the game's own. Press another, or Escape."), name);
        return SettingsChange::None;
    case BindOutcome::LastKey:
        model.message = formatted(_("%s is the only key for %s. Press another, or Escape."), name,
                                  _(actionInfo(*owner).caption));
        return SettingsChange::None;
    case BindOutcome::Swapped:
        // Nothing is said when the key was this action's own already.
        model.message = owner && *owner != action
                            ? formatted(_("%s was for %s, which has this one's key now."), name,
                                        _(actionInfo(*owner).caption))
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

// The inverse of actionAt(): the action with value 2 is on row 10.
int actionRow(Action action)
{
    return FirstActionRow + static_cast<int>(action);
}

// Changes only the model; the caller applies and keeps the result. Capturing is tested first, so
// that arrows, Return and Delete reach capture() as candidates for a binding rather than steering
// the list.
SettingsChange handleSettingsPress(SettingsModel& model, Binding pressed, bool fromPad)
{
    if (model.capturing)
        return capture(model, pressed, fromPad);
    using K = sf::Keyboard;
    if (isKey(pressed, K::Escape))
        return SettingsChange::Leave;
    if (isKey(pressed, K::Up) || isKey(pressed, K::Down)) {
        // The list does not wrap. The slot is left as it is, so moving between action rows stays
        // in the same column.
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
        // A reference into the model, so assigning an empty Binding below clears the slot itself.
        Binding& binding = model.settings.bindings.of(action.action)[model.slot];
        if (binding.empty())
            return SettingsChange::None;
        // A needed action keeps its last binding: with a count of 1 the removal is refused, with 2
        // either may go.
        if (action.needed && model.settings.bindings.count(action.action) == 1) {
            model.message = formatted(_("%s needs a key: set another before this one goes."), _(action.caption));
            return SettingsChange::None;
        }
        binding = Binding();
        model.message.clear();
        return SettingsChange::Bindings;
    }
    return SettingsChange::None;
}

// Translated on each call and not stored, so a new language shows in the next frame. A row without
// a case of its own must be an action's, since actionAt() is dereferenced.
std::string settingsCaption(int row)
{
    switch (row) {
    case MusicRow: return _("Music volume");
    case EffectsRow: return _("Effects volume");
    case FullscreenRow: return _("Full screen at start");
    case ScaleRow: return _("Scaling");
    case FlashesRow: return _("Soften white flashes");
    case TimerRow: return _("Timer");
    case GhostRow: return _("Best run's ghost");
    case LanguageRow: return _("Language");
    case DefaultsRow: return _("Reset keys to defaults");
    default: break;
    }
    return _(actionInfo(*actionAt(row)).caption);
}

std::string settingsValueText(const SettingsModel& model, int row)
{
    const Settings& settings = model.settings;
    switch (row) {
    case MusicRow: return std::to_string(settings.musicVolume) + " %";
    case EffectsRow: return std::to_string(settings.effectsVolume) + " %";
    case FullscreenRow: return settings.fullscreen ? _("yes") : _("no");
    case ScaleRow: return settings.scale == ScaleMode::Fit ? _("fit the screen") : _("whole multiples");
    case FlashesRow: return settings.softFlashes ? _("yes") : _("no");
    case TimerRow:
        return settings.timer == RunTimer::Off     ? _("off")
               : settings.timer == RunTimer::Level ? _("level time")
                                                   : _("game time");
    case GhostRow: return settings.ghost ? _("yes") : _("no");
    case LanguageRow: return languageCaption(settings.language);
    // The context tells translators that Return is the name of a key here.
    case DefaultsRow: return C_("key", "Return");
    default: break;
    }
    // An action's slots in one string, with a dash for an empty one. drawRows does not come this
    // way for action rows: it draws their slots one by one.
    std::string text;
    for (const Binding& binding : settings.bindings.of(*actionAt(row))) {
        if (!text.empty())
            text += "   ";
        text += binding.empty() ? std::string("-") : bindingCaption(binding);
    }
    return text;
}

namespace {

// The rows' place on the picture, and the two lines below them inside its panel.
constexpr float rowTop = 122;
constexpr float rowStep = 23;
constexpr float noteStep = 20;
// Both notes are placed from settingsRowCount, so another row pushes them down by 23.
constexpr float messageTop = rowTop + settingsRowCount * rowStep + 2;
constexpr float notSavedTop = messageTop + noteStep;
constexpr float captionX = 110;
constexpr float valueX = 340;
// Slots follow one another from valueX: slot 0 starts at 340, slot 1 at 430.
constexpr float slotWidth = 90;

// Measures at the text's current character size, and leaves the words set in it.
float widthOf(sf::Text& text, const std::string& words)
{
    text.setString(sf::String::fromUtf8(words.begin(), words.end()));
    return text.getLocalBounds().width;
}

// One line at `at`, made smaller (down to a size still read with ease) until it fits `width`.
void drawFitted(sf::Text& text, const std::string& words, sf::Vector2f at, float width)
{
    const unsigned size = text.getCharacterSize();
    while (text.getCharacterSize() > 15 && widthOf(text, words) > width)
        text.setCharacterSize(text.getCharacterSize() - 1);
    // Needed when the size starts at 15 or less: the loop then never calls widthOf(), which would
    // have set the words.
    text.setString(sf::String::fromUtf8(words.begin(), words.end()));
    text.setPosition(at);
    theWindow->draw(text);
    // The caller goes on using the same text, so its size is put back.
    text.setCharacterSize(size);
}

// Lines below the rows, each centred and made smaller until it fits the panel (a long path).
void drawNote(const std::string& text, float top, sf::Color colour)
{
    sf::Text note("", loadFont(gameFontPath), 17);
    note.setFillColor(colour);
    note.setOutlineColor(sf::Color(20, 10, 10));
    note.setOutlineThickness(1.5f);
    std::size_t from = 0;
    // Cuts the text at line breaks. With two letters, a break and two letters, the first pass ends
    // at 2 and sets from to 3; the second finds no break, ends at the size, 5, and sets from to 6,
    // which stops the loop. An empty text still gives one empty line.
    for (float y = top; from <= text.size(); y += noteStep) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = text.substr(from, end - from);
        note.setString(sf::String::fromUtf8(line.begin(), line.end()));
        from = end + 1;
        // The line before may have been shrunk, so this one starts again at full size.
        note.setCharacterSize(17);
        while (note.getLocalBounds().width > 600 && note.getCharacterSize() > 10)
            note.setCharacterSize(note.getCharacterSize() - 1);
        const sf::FloatRect bounds = note.getLocalBounds();
        // The left offset plus half the width is the line's middle, which then lands on x = 400.
        // Rounding keeps the glyphs from falling between pixels for want of a whole origin.
        note.setOrigin(std::round(bounds.left + bounds.width / 2), 0);
        note.setPosition(400, y);
        theWindow->draw(note);
    }
}

// Draws the list and the notes without changing the model. One sf::Text serves all rows, so a size
// or origin altered for a slot has to be put back before the next caption.
void drawRows(const SettingsModel& model)
{
    const sf::Font& font = loadFont(gameFontPath);
    sf::Text text("", font, 21);
    text.setOutlineColor(sf::Color(20, 10, 10));
    text.setOutlineThickness(1.5f);
    for (int row = 0; row < settingsRowCount; ++row) {
        const float y = rowTop + row * rowStep;
        const bool chosen = row == model.row;
        // Drawn before the words, so that it lies behind them.
        if (chosen) {
            sf::RectangleShape band({600, rowStep - 3});
            band.setPosition(100, y - 4);
            band.setFillColor(sf::Color(140, 24, 20, 110));
            theWindow->draw(band);
        }
        text.setFillColor(chosen ? sf::Color(255, 235, 200) : sf::Color(220, 205, 185));
        // Captions have 340 - 110 - 12 = 218 units before they shrink.
        drawFitted(text, settingsCaption(row), {captionX, y}, valueX - captionX - 12);
        if (const std::optional<Action> action = actionAt(row)) {
            const ActionBindings& slots = model.settings.bindings.of(*action);
            for (int slot = 0; slot < bindingSlots; ++slot) {
                const float x = valueX + slot * slotWidth;
                if (chosen && slot == model.slot) {
                    sf::RectangleShape box({slotWidth - 6, rowStep - 7});
                    box.setPosition(x - 4, y - 2);
                    // Filled while a press is awaited, only outlined otherwise.
                    box.setFillColor(model.capturing ? sf::Color(255, 220, 120, 90) : sf::Color::Transparent);
                    box.setOutlineColor(sf::Color(255, 220, 160));
                    box.setOutlineThickness(2);
                    theWindow->draw(box);
                }
                // Smaller and centred, so "MouseRight" keeps to its slot.
                const std::string caption = slots[slot].empty() ? "-" : bindingCaption(slots[slot]);
                text.setCharacterSize(16);
                while (text.getCharacterSize() > 11 && widthOf(text, caption) > slotWidth - 10)
                    text.setCharacterSize(text.getCharacterSize() - 1);
                text.setString(sf::String::fromUtf8(caption.begin(), caption.end()));
                const sf::FloatRect bounds = text.getLocalBounds();
                text.setOrigin(std::round(bounds.left + bounds.width / 2), 0);
                // The middle of the slot's box: for slot 0 the box spans 336 to 420, and 340 + 45
                // - 7 = 378.
                text.setPosition(x + slotWidth / 2 - 7, y + 3);
                theWindow->draw(text);
                // drawFitted places text by its left edge, so the centred origin must not carry
                // over.
                text.setOrigin(0, 0);
                text.setCharacterSize(21);
            }
            continue;
        }
        // The last row's caption is longer than the others.
        const float valueLeft = row == DefaultsRow ? valueX + 60 : valueX;
        // Values may reach x = 700, the right edge of the band: 360 units, or 300 on the last row.
        drawFitted(text, settingsValueText(model, row), {valueLeft, y}, 700 - valueLeft);
    }
    if (!model.message.empty())
        drawNote(model.message, messageTop, sf::Color(255, 200, 120));
    if (!model.notSaved.empty())
        drawNote(formatted(_("NOT SAVED: %s"), model.notSaved), notSavedTop, sf::Color(255, 70, 50));
}

// What became of the settings file after a change.
void noteKept(SettingsModel& model, const SettingsKept& kept)
{
    switch (kept.outcome) {
    case SettingsKept::Outcome::NotWritten:
        // Moving between rows clears message but not this: the warning stays until a later attempt
        // reports Written or Unchanged.
        model.notSaved = kept.text;
        break;
    case SettingsKept::Outcome::Written:
        // An outcome without text leaves the message that the press has just set.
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

// Has its own event loop and returns on Escape or a closed window. musicTrack serves only the
// preview; if it cannot be opened, that is logged and the screen works without it.
void runSettings(const char* musicTrack)
{
    SettingsModel model;
    // Copied once: from here on the model leads, and its fields flow back to gameSettings() as
    // they change.
    model.settings = gameSettings();
    theWindow->setView(pictureView());
    const char* const picturePath =
        Gamepads::instance().connected() ? "./images/screens/settings_pad.png" : "./images/screens/settings.png";
    BigImage picture;
    loadScreenPicture(picture, picturePath);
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
                // Both volumes are copied, whichever row changed. applyVolumes() runs before the
                // sample is played, so that the new loudness is what is heard.
                gameSettings().musicVolume = model.settings.musicVolume;
                gameSettings().effectsVolume = model.settings.effectsVolume;
                applyVolumes();
                if (model.row == EffectsRow)
                    sample.play();
                break;
            case SettingsChange::Fullscreen:
                gameSettings().fullscreen = model.settings.fullscreen;
                // Toggled only on a difference, since a toggle with both already equal would part
                // them.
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
            case SettingsChange::Language:
                // Its words change at once, the screen's own picture with them.
                gameSettings().language = model.settings.language;
                // The language is switched before the picture is loaded again, as the picture
                // depends on it.
                useLanguage(chooseLanguage(model.settings.language, startingEnvironment()));
                loadScreenPicture(picture, picturePath);
                break;
            case SettingsChange::Bindings:
                gameSettings().bindings = model.settings.bindings;
                break;
            case SettingsChange::None:
            case SettingsChange::Moved:
                break;
            }
            // The breaks above leave only the switch; this one leaves the event loop.
            if (done)
                break;
            // Kept after each change of a setting, so leaving needs no saving step. None and Moved
            // have altered no setting.
            if (change != SettingsChange::None && change != SettingsChange::Moved)
                noteKept(model, keepGameSettings(SettingsChangedBy::Player));
        }
        if (previewOpen) {
            // The music row plays the music, so its loudness is heard as it is set.
            const bool wanted = model.row == MusicRow;
            // Set in each frame, so a new volume is heard while the track plays.
            preview.setVolume(musicTrackVolume(55));
            // Off the music row the track is paused rather than stopped, so it goes on from the
            // same place when the player returns.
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
