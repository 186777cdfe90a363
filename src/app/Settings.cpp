/*
 * Turns the text of a settings file into Settings and back. parseSettings starts from the defaults
 * and walks the text line by line; small readers for numbers, yes/no words, pairs and key lists
 * return nothing for a value they cannot use, which becomes an entry in the problem list while the
 * setting is left alone. Key lines go through BindingLines, which settles disputes over a key in
 * the order of the lines and needs finish() after the last one. formatSettings writes the
 * spellings parseSettings reads, so the two must change together. gameSettings() holds the shared
 * Settings, from which applyVolumes passes on the volumes.
 */
#include "app/Settings.h"

#include "app/Language.h"
#include "audio/AudioSettings.h"
#include "audio/WeakSound.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

// Far beyond any window or desktop; what is larger is no size a player meant.
constexpr int largestWindowCoordinate = 100000;

// The result is a view into the same characters and lives no longer than they do. '\r' counts as
// blank so that lines ending in "\r\n" read like those ending in "\n".
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Text of the file as the log may show it: bytes that are no printable text (a NUL, an escape
// that would drive a terminal, half a UTF-8 letter) in hex.
std::string shown(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Unsigned, since a plain char may be negative above 0x7F and would then print as more
        // than two digits. The two UTF-8 bytes C3 A9 come out as \xC3\xA9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte <= '~') {
            out += c;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        out += hex;
    }
    return out;
}

std::string quoted(std::string_view text)
{
    return "'" + shown(text) + "'";
}

// The whole text must be the number: from_chars skips no leading blanks, takes a minus but no
// plus, and reports overflow as an error. "12px" stops at the p, short of the end, and gives
// nothing.
std::optional<int> wholeNumber(std::string_view text, int lowest, int highest)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < lowest ||
        number > highest)
        return std::nullopt;
    return number;
}

// "80%" and "80 %" both give 80, as the blank before the sign is trimmed too. A lone "%" leaves an
// empty text and fails, and 101 is refused rather than held at 100.
std::optional<int> percent(std::string_view value)
{
    if (!value.empty() && value.back() == '%')
        value = trimmed(value.substr(0, value.size() - 1));
    return wholeNumber(value, 0, 100);
}

std::optional<bool> yesOrNo(std::string_view value)
{
    if (value == "yes" || value == "true" || value == "on" || value == "1")
        return true;
    if (value == "no" || value == "false" || value == "off" || value == "0")
        return false;
    return std::nullopt;
}

// Two whole numbers with a separator between them: "1024 x 768", "40, 30".
std::optional<std::pair<int, int>> numberPair(std::string_view value, std::string_view separators, int lowest)
{
    // A second separator stays in the right half, where wholeNumber refuses it: "40, 30, 20" gives
    // nothing.
    const std::size_t at = value.find_first_of(separators);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> first = wholeNumber(trimmed(value.substr(0, at)), lowest, largestWindowCoordinate);
    const std::optional<int> second = wholeNumber(trimmed(value.substr(at + 1)), lowest, largestWindowCoordinate);
    if (!first || !second)
        return std::nullopt;
    return std::pair(*first, *second);
}

// The bindings of a line, or why not.
std::optional<ActionBindings> bindingList(std::string_view value, std::string& reason)
{
    // Filled from the front; slots left over stay empty bindings, which take() skips. An empty
    // value yields an empty list, not a failure, and so can leave an action without keys.
    ActionBindings list{};
    int count = 0;
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view name = trimmed(value.substr(0, comma));
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
        if (name.empty())
            continue;
        const std::optional<Binding> binding = parseBinding(name);
        if (!binding) {
            reason = "no key or button is called " + quoted(name);
            return std::nullopt;
        }
        if (reservedBinding(*binding)) {
            reason = std::string(name) + " is the game's own";
            return std::nullopt;
        }
        // Tested before the write, so the list never runs past its slots. A key named twice counts
        // twice here; take() drops the repeat.
        if (count == bindingSlots) {
            reason = "more than " + std::to_string(bindingSlots) + " keys";
            return std::nullopt;
        }
        list[count++] = *binding;
    }
    return list;
}

// What a line of keys gives its action, with the keys that earlier lines gave to other actions
// left out (those stay where they are); the keys other actions only had by default move here.
// An action the game needs that is left with no key keeps its default keys, less those.
class BindingLines {
public:
    explicit BindingLines(Bindings& bindings) : bindings_(bindings) {}

    // The problem of the line, if it has one.
    std::optional<std::string> take(const ActionInfo& action, const ActionBindings& list)
    {
        ActionBindings kept{};
        int count = 0;
        std::string refused;  // "A is already run_left, ..."
        for (const Binding& binding : list) {
            if (binding.empty())
                continue;
            const std::optional<Action> owner = bindings_.actionOf(binding);
            // Only a key that a line gave to another action is refused; the action's own keys may
            // be named again. With A set by an earlier line, "A, J, J" keeps J once and reports A
            // as left out.
            if (owner && *owner != action.action && fromLine(*owner)) {
                refused += (refused.empty() ? "" : ", ") + bindingName(binding) + " is already " +
                           actionInfo(*owner).settingName;
                continue;
            }
            if (std::ranges::find(kept, binding) == kept.end())
                kept[count++] = binding;
        }
        // No key was kept. An action that needs one, or whose keys were refused, falls back to its
        // defaults; an optional action with an empty line goes on and ends with no keys.
        if (count == 0 && (action.needed || !refused.empty())) {
            bindings_.of(action.action) = defaultsLeft(action);
            // Later lines may take these keys as they may take any default.
            set_[static_cast<int>(action.action)] = false;
            const std::string why = refused.empty() ? std::string("no key for an action the game needs") : refused;
            return why + (bindings_.count(action.action) > 0 ? "; the default is used" : "; its default keys are all taken");
        }
        // Closed up behind the key taken, as the file writes them: what is read back is the same.
        for (const Binding& binding : kept)
            if (const std::optional<Action> owner = bindings_.actionOf(binding); owner && *owner != action.action) {
                ActionBindings& slots = bindings_.of(*owner);
                std::fill(std::remove(slots.begin(), slots.end(), binding), slots.end(), Binding());
            }
        // Written after the other holders gave the keys up: set earlier, actionOf could name this
        // action and the other holder would go unnoticed.
        bindings_.of(action.action) = kept;
        set_[static_cast<int>(action.action)] = true;
        if (!refused.empty())
            return refused + "; left out";
        return std::nullopt;
    }

    // After the last line: an action the game needs that later lines left with no key gets back
    // those of its default keys that no action has now.
    void finish()
    {
        for (const ActionInfo& action : actionTable()) {
            if (!action.needed || bindings_.count(action.action) > 0)
                continue;
            ActionBindings& slots = bindings_.of(action.action);
            int count = 0;
            // Asking actionOf afresh also sees the keys just given back to actions earlier in the
            // table, so none is handed out twice.
            for (const Binding& binding : action.defaults)
                if (!binding.empty() && !bindings_.actionOf(binding))
                    slots[count++] = binding;
        }
    }

private:
    bool fromLine(Action action) const { return set_[static_cast<int>(action)]; }

    ActionBindings defaultsLeft(const ActionInfo& action) const
    {
        ActionBindings left{};
        int count = 0;
        for (const Binding& binding : action.defaults) {
            const std::optional<Action> owner = bindings_.actionOf(binding);
            if (!binding.empty() && !(owner && *owner != action.action && fromLine(*owner)))
                left[count++] = binding;
        }
        return left;
    }

    // Changed in place: parseSettings passes its settings' own bindings, which begin as the
    // defaults, so an action with no line keeps those unless another line takes them.
    Bindings& bindings_;
    std::array<bool, actionCount> set_{};  // the actions whose keys a line has set
};

// Bytes that cannot stand in a text file: control characters but the blanks and line ends, and
// bytes that are no part of a UTF-8 letter.
int bytesThatAreNoText(std::string_view text)
{
    int odd = 0;
    // The loop head has no step: a good letter moves on by its whole length, a bad byte by one, so
    // the bytes after it are judged afresh.
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if ((byte < ' ' && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f)
                ++odd;
            ++i;
            continue;
        }
        // The first byte tells the length: 0xC3 means two bytes, 0xE2 three, 0xF0 four. 0 marks a
        // byte that cannot begin a letter, such as 0x80; 0xF5 and above come out as 3 and are
        // turned down by the next test.
        const std::size_t length = byte >= 0xf0 && byte <= 0xf4 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 && byte < 0xe0 ? 2 : 0;
        // The length is checked before the following bytes are read, so a letter cut off by the
        // end of the text counts as odd and nothing past the end is touched.
        bool letter = length > 0 && byte < 0xf5 && i + length <= text.size();
        for (std::size_t k = 1; letter && k < length; ++k)
            letter = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (!letter) {
            ++odd;
            ++i;
            continue;
        }
        i += length;
    }
    return odd;
}

}  // namespace

Settings& gameSettings()
{
    static Settings settings;
    return settings;
}

// The volumes are copied, so a later change in gameSettings() reaches these globals only when this
// is called again.
void applyVolumes()
{
    musicVolume = static_cast<float>(gameSettings().musicVolume);
    effectsVolume = static_cast<float>(gameSettings().effectsVolume);
    WeakSoundManager::global().applyEffectsVolume();
}

std::optional<std::string> notSettingsText(std::string_view text)
{
    // A stray NUL or a letter in another encoding is a line's problem; what is mostly such bytes
    // is no text.
    const int odd = bytesThatAreNoText(text);
    // At least 8 odd bytes and at least one in twenty: 8 in 160 bytes are refused, 8 in 161 let
    // through. The floor of 8 keeps a short file with a few bad bytes readable.
    if (odd >= 8 && static_cast<std::size_t>(odd) * 20 >= text.size())
        return "it holds binary data (" + std::to_string(odd) + " of its " + std::to_string(text.size()) +
               " bytes are no text)";
    return std::nullopt;
}

Settings parseSettings(std::string_view text, std::vector<SettingsProblem>& problems)
{
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    Settings settings;
    BindingLines bindingLines(settings.bindings);
    int number = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so it matches the line number an
        // editor shows.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back({number, "not a \"key = value\" line; the default is used"});
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        auto say = [&](const std::string& what) { problems.push_back({number, shown(key) + ": " + what}); };
        // For a value that went unused; take() words its own ending, so its problems go through
        // say alone.
        auto refuse = [&](const std::string& why) { say(why + "; the default is used"); };
        if (key == "music_volume" || key == "effects_volume") {
            const std::optional<int> volume = percent(value);
            if (!volume)
                refuse(quoted(value) + " is not a volume from 0 to 100");
            else
                (key == "music_volume" ? settings.musicVolume : settings.effectsVolume) = *volume;
        } else if (key == "fullscreen" || key == "soft_flashes" || key == "ghost") {
            const std::optional<bool> on = yesOrNo(value);
            if (!on)
                refuse(quoted(value) + " is neither yes nor no");
            else
                (key == "fullscreen" ? settings.fullscreen : key == "ghost" ? settings.ghost : settings.softFlashes) = *on;
        } else if (key == "timer") {
            std::optional<RunTimer> timer;
            // Compared with runTimerName so that reading and writing share one spelling; a new
            // RunTimer value must join this list to be read.
            for (const RunTimer each : {RunTimer::Off, RunTimer::Level, RunTimer::Game})
                if (value == runTimerName(each))
                    timer = each;
            if (!timer)
                refuse(quoted(value) + " is neither off, level nor game");
            else
                settings.timer = *timer;
        } else if (key == "language") {
            // An empty code follows the system's language; formatSettings writes it as "system",
            // which leads back to the same value.
            if (value == "system" || value.empty())
                settings.language.clear();
            else if (isLanguageCode(value))
                settings.language = value;
            else
                refuse(quoted(value) + " is neither system nor one of " + languageCodes());
        } else if (key == "scale") {
            const std::optional<ScaleMode> mode = parseScaleMode(value);
            if (!mode)
                refuse(quoted(value) + " is neither fit nor integer");
            else
                settings.scale = *mode;
        } else if (key == "window_size") {
            const std::optional<std::pair<int, int>> size = numberPair(value, "xX", 1);
            if (!size)
                refuse(quoted(value) + " is not a width x height in pixels");
            else
                settings.windowed.size = {static_cast<unsigned>(size->first), static_cast<unsigned>(size->second)};
        } else if (key == "window_position") {
            // Negative places are allowed, as a desktop may reach left of or above its origin:
            // "-1280, 40" is taken. The words for centred hold no pair, so they are tested before
            // a missing pair is refused.
            const std::optional<std::pair<int, int>> place = numberPair(value, ",", -largestWindowCoordinate);
            if (value.empty() || value == "centred" || value == "centered")
                settings.windowed.position.reset();
            else if (!place)
                refuse(quoted(value) + " is neither \"x, y\" in pixels nor centred");
            else
                settings.windowed.position = sf::Vector2i(place->first, place->second);
        } else {
            const auto action = std::ranges::find_if(actionTable(), [&](const ActionInfo& info) { return key == info.settingName; });
            if (action == actionTable().end()) {
                refuse("no such setting");
                continue;
            }
            std::string reason;
            // bindingList checks the names alone, then take() weighs the list against the earlier
            // lines. A line that fails the first step changes no binding.
            const std::optional<ActionBindings> list = bindingList(value, reason);
            if (!list)
                refuse(reason);
            else if (const std::optional<std::string> problem = bindingLines.take(*action, *list))
                say(*problem);
        }
    }
    bindingLines.finish();
    return settings;
}

// Off leaves the switch for the shared return, which also names a value outside the enum. With no
// default label, compilers can warn about a new value left out.
const char* runTimerName(RunTimer timer)
{
    switch (timer) {
    case RunTimer::Level:
        return "level";
    case RunTimer::Game:
        return "game";
    case RunTimer::Off:
        break;
    }
    return "off";
}

// Help lines must begin with #, or parseSettings would report them as lines it cannot use.
std::string formatSettings(const Settings& settings)
{
    const WindowPlace& window = settings.windowed;
    std::ostringstream text;
    text << "# The Varrok's settings, written by the game when they change on its settings screen.\n"
            "# Lines are \"key = value\"; a line the game cannot use is named in log.txt and its\n"
            "# setting keeps its default. Delete the file to have every default back.\n"
            "\n"
            "# Loudness in percent, 0 to 100.\n"
            "music_volume = "
         << settings.musicVolume << "\neffects_volume = " << settings.effectsVolume
         << "\n\n# Full screen at start: yes or no (Alt+Return switches while playing).\n"
            "fullscreen = "
         << (settings.fullscreen ? "yes" : "no")
         << "\n\n# How the picture fills a larger screen: fit (as large as it fits, smoothed) or integer\n"
            "# (whole multiples only, sharp pixels).\n"
            "scale = "
         << scaleModeName(settings.scale)
         << "\n\n# The white flashes over the whole screen (the menu's blast, a death) dimmed and slower\n"
            "# to rise, for eyes that flashing light hurts: yes or no.\n"
            "soft_flashes = "
         << (settings.softFlashes ? "yes" : "no")
         << "\n\n# A clock over a level, in minutes, seconds and hundredths of the game's own frames:\n"
            "# off, level (this level's time) or game (every level's since the game began).\n"
            "timer = "
         << runTimerName(settings.timer)
         << "\n\n# The hero of the level's best run, drawn translucent beside you to race: yes or no.\n"
            "ghost = "
         << (settings.ghost ? "yes" : "no")
         << "\n\n# The language of every word the game shows and says: system (the desktop's) or one of\n# "
         << languageCodes() << ".\nlanguage = " << (settings.language.empty() ? "system" : settings.language)
         << "\n\n# The window out of full screen, as it was last: its size in pixels (at least "
         << smallestWindowWidth << " x " << smallestWindowHeight
         << ")\n# and the place of its top-left corner on the desktop (x, y), or centred.\n"
            "window_size = "
         << window.size.x << " x " << window.size.y << "\nwindow_position = ";
    if (window.position)
        text << window.position->x << ", " << window.position->y;
    else
        text << "centred";
    text << "\n\n# Up to four keys or mouse buttons per action, separated by commas: letters, digits,\n"
            "# Left, Right, Up, Down, Space, LShift, LControl, Tab, F1 to F11, Keypad0 to Keypad9,\n"
            "# MouseLeft, MouseRight, MouseMiddle... Escape, Alt, Return, F12 and the cheat keys\n"
            "# (End, PageUp, 1 to 4, T, X, Keypad-) are the game's own. Run left, run right, jump\n"
            "# and fire need a key: with none they keep their default keys.\n";
    // An action with no key still gets its "name =" line: read back, that leaves an optional
    // action without keys, while a missing line would give it its defaults.
    for (const ActionInfo& info : actionTable()) {
        text << info.settingName << " =";
        const char* separator = " ";
        for (const Binding& binding : settings.bindings.of(info.action))
            if (!binding.empty()) {
                text << separator << bindingName(binding);
                separator = ", ";
            }
        text << '\n';
    }
    return text.str();
}
