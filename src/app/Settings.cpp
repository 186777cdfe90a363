#include "app/Settings.h"

#include "app/AtomicFile.h"
#include "audio/AudioSettings.h"
#include "audio/WeakSound.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Far beyond a settings file written by hand or by the game.
constexpr std::uintmax_t largestFile = 64 * 1024;

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int> percent(std::string_view value)
{
    if (!value.empty() && value.back() == '%')
        value = trimmed(value.substr(0, value.size() - 1));
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < 0 || number > 100)
        return std::nullopt;
    return number;
}

std::optional<bool> yesOrNo(std::string_view value)
{
    if (value == "yes" || value == "true" || value == "on" || value == "1")
        return true;
    if (value == "no" || value == "false" || value == "off" || value == "0")
        return false;
    return std::nullopt;
}

// The bindings of a line, or why not.
std::optional<ActionBindings> bindingList(std::string_view value, std::string& reason)
{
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
            reason = "no key or button is called '" + std::string(name) + "'";
            return std::nullopt;
        }
        if (reservedBinding(*binding)) {
            reason = std::string(name) + " is the game's own";
            return std::nullopt;
        }
        if (count == bindingSlots) {
            reason = "more than " + std::to_string(bindingSlots) + " keys";
            return std::nullopt;
        }
        list[count++] = *binding;
    }
    return list;
}

}  // namespace

Settings& gameSettings()
{
    static Settings settings;
    return settings;
}

namespace {

std::optional<std::filesystem::path>& fileOfSettings()
{
    static std::optional<std::filesystem::path> path;
    return path;
}

}  // namespace

void useSettingsFile(std::optional<std::filesystem::path> path)
{
    fileOfSettings() = std::move(path);
}

const std::optional<std::filesystem::path>& settingsFile()
{
    return fileOfSettings();
}

void applyVolumes()
{
    musicVolume = static_cast<float>(gameSettings().musicVolume);
    effectsVolume = static_cast<float>(gameSettings().effectsVolume);
    WeakSoundManager::global().applyEffectsVolume();
}

std::optional<std::filesystem::path> settingsPath(const char* xdgConfigHome, const char* home)
{
    namespace fs = std::filesystem;
    if (xdgConfigHome && fs::path(xdgConfigHome).is_absolute())
        return (fs::path(xdgConfigHome) / "varrok" / "settings.ini").lexically_normal();
    if (home && fs::path(home).is_absolute())
        return (fs::path(home) / ".config" / "varrok" / "settings.ini").lexically_normal();
    return std::nullopt;
}

Settings parseSettings(std::string_view text, std::vector<SettingsProblem>& problems)
{
    Settings settings;
    std::array<bool, actionCount> fromFile{};  // the actions whose keys a line has set
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back({number, "not a \"key = value\" line"});
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        auto refuse = [&](const std::string& why) { problems.push_back({number, std::string(key) + ": " + why}); };
        if (key == "music_volume" || key == "effects_volume") {
            const std::optional<int> volume = percent(value);
            if (!volume)
                refuse("'" + std::string(value) + "' is not a volume from 0 to 100");
            else
                (key == "music_volume" ? settings.musicVolume : settings.effectsVolume) = *volume;
        } else if (key == "fullscreen") {
            const std::optional<bool> on = yesOrNo(value);
            if (!on)
                refuse("'" + std::string(value) + "' is neither yes nor no");
            else
                settings.fullscreen = *on;
        } else if (key == "scale") {
            const std::optional<ScaleMode> mode = parseScaleMode(value);
            if (!mode)
                refuse("'" + std::string(value) + "' is neither fit nor integer");
            else
                settings.scale = *mode;
        } else {
            const ActionInfo* action = nullptr;
            for (const ActionInfo& info : actionTable())
                if (key == info.settingName)
                    action = &info;
            if (!action) {
                refuse("no such setting");
                continue;
            }
            std::string reason;
            const std::optional<ActionBindings> list = bindingList(value, reason);
            if (!list) {
                refuse(reason);
                continue;
            }
            // A key that an earlier line gave to another action stays there; one that another
            // action only has by default moves here.
            ActionBindings kept{};
            int count = 0;
            for (const Binding& binding : *list) {
                const std::optional<Action> owner = settings.bindings.actionOf(binding);
                if (owner && *owner != action->action && fromFile[static_cast<int>(*owner)]) {
                    refuse(bindingName(binding) + " is already " + actionInfo(*owner).settingName);
                    continue;
                }
                if (owner && *owner != action->action)
                    for (Binding& other : settings.bindings.of(*owner))
                        if (other == binding)
                            other = Binding();
                if (std::ranges::find(kept, binding) == kept.end())
                    kept[count++] = binding;
            }
            settings.bindings.of(action->action) = kept;
            fromFile[static_cast<int>(action->action)] = true;
        }
    }
    return settings;
}

std::string formatSettings(const Settings& settings)
{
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
         << "\n\n# Up to four keys or mouse buttons per action, separated by commas: letters, digits,\n"
            "# Left, Right, Up, Down, Space, LShift, LControl, Tab, F1 to F11, Keypad0 to Keypad9,\n"
            "# MouseLeft, MouseRight, MouseMiddle... Escape, Alt, Return, F12 and the cheat keys\n"
            "# (End, PageUp, 1 to 4, T, X, Keypad-) are the game's own.\n";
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

Settings loadSettings(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return Settings();
    const std::string name = path.string();
    if (!std::filesystem::is_regular_file(status) || std::filesystem::file_size(path, error) > largestFile) {
        std::cout << "loadSettings(): " << name << " is not a settings file; the defaults are used" << std::endl;
        return Settings();
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file && !file.eof()) {
        std::cout << "loadSettings(): " << name << " cannot be read; the defaults are used" << std::endl;
        return Settings();
    }
    std::vector<SettingsProblem> problems;
    const Settings settings = parseSettings(text.str(), problems);
    for (const SettingsProblem& problem : problems)
        std::cout << "loadSettings(): " << name << ":" << problem.line << ": " << problem.reason
                  << "; the default is used" << std::endl;
    return settings;
}

bool saveSettings(const std::filesystem::path& path, const Settings& settings)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!error && writeFileAtomically(path.string(), formatSettings(settings)))
        return true;
    std::cerr << "saveSettings(): " << path.string() << " not written: "
              << (error ? error.message() : std::string(std::strerror(errno))) << std::endl;
    return false;
}
