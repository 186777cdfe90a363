#include "app/SettingsFile.h"

#include "app/AtomicFile.h"
#include "app/InputFile.h"
#include "app/Translate.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Far beyond a settings file written by hand or by the game.
constexpr std::uintmax_t largestFile = 64 * 1024;

// Lines past these are counted, not each named: a file of garbage would fill the log.
constexpr std::size_t problemsNamed = 10;

struct SettingsStore {
    std::optional<fs::path> path;
    Settings onDisk;         // what the file holds, as read or last written
    std::string unreadable;  // why the file there could not be read; empty when it was or there was none
};

SettingsStore& store()
{
    static SettingsStore settingsStore;
    return settingsStore;
}

// A free name beside the file for keeping it: "settings.ini.unreadable", then "-2", "-3"...
std::optional<std::string> keepingName(const std::string& file)
{
    for (int number = 1; number < 100; ++number) {
        const std::string name = file + ".unreadable" + (number == 1 ? "" : "-" + std::to_string(number));
        struct stat status;
        if (lstat(name.c_str(), &status) != 0 && errno == ENOENT)
            return name;
    }
    return std::nullopt;
}

// Moves the file the game could not read out of the way of the new one; its new name, or
// nothing with the reason in `problem`.
std::optional<std::string> keepAside(const std::string& file, std::string& problem)
{
    struct stat status;
    if (lstat(file.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return std::string();  // gone meanwhile: nothing to keep
        problem = file + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = file + " is " + fileKind(status.st_mode) + ", not a file";
        return std::nullopt;
    }
    const std::optional<std::string> name = keepingName(file);
    if (!name) {
        problem = "no free name beside " + file + " to keep it under";
        return std::nullopt;
    }
    if (std::rename(file.c_str(), name->c_str()) != 0) {
        problem = "cannot keep " + file + " aside: " + std::strerror(errno);
        return std::nullopt;
    }
    return name;
}

}  // namespace

std::optional<fs::path> settingsPath(const char* xdgConfigHome, const char* home)
{
    if (xdgConfigHome && fs::path(xdgConfigHome).is_absolute())
        return (fs::path(xdgConfigHome) / "varrok" / "settings.ini").lexically_normal();
    if (home && fs::path(home).is_absolute())
        return (fs::path(home) / ".config" / "varrok" / "settings.ini").lexically_normal();
    return std::nullopt;
}

Settings loadSettings(const fs::path& path, std::string* unreadable)
{
    std::error_code error;
    // A link that leads nowhere is a file not written yet.
    if (!fs::exists(fs::status(path, error)))
        return Settings();
    const std::string name = path.string();
    std::string problem;
    const std::optional<std::string> text = readInputFile(name, largestFile, "settings file", problem);
    if (text)
        if (const std::optional<std::string> binary = notSettingsText(*text))
            problem = "is not a settings file: " + *binary;
    if (!problem.empty()) {
        std::cout << "loadSettings(): " << name << " " << problem << "; the defaults are used" << std::endl;
        if (unreadable)
            *unreadable = problem;
        return Settings();
    }
    std::vector<SettingsProblem> problems;
    const Settings settings = parseSettings(*text, problems);
    for (std::size_t i = 0; i < problems.size() && i < problemsNamed; ++i)
        std::cout << "loadSettings(): " << name << ":" << problems[i].line << ": " << problems[i].reason << std::endl;
    if (problems.size() > problemsNamed)
        std::cout << "loadSettings(): " << name << ": " << problems.size() - problemsNamed
                  << " more lines cannot be used; their settings keep their defaults" << std::endl;
    return settings;
}

std::string settingsLanguage(const fs::path& path)
{
    std::error_code error;
    if (!fs::exists(fs::status(path, error)))
        return {};
    std::string problem;
    const std::optional<std::string> text = readInputFile(path.string(), largestFile, "settings file", problem);
    if (!text || notSettingsText(*text))
        return {};
    std::vector<SettingsProblem> ignored;
    return parseSettings(*text, ignored).language;
}

bool saveSettings(const fs::path& path, const Settings& settings, std::string* problem, std::string* shown)
{
    std::error_code error;
    const fs::path file = throughLinks(path.string());
    fs::create_directories(file.parent_path(), error);
    if (!error && writeFileAtomically(file.string(), formatSettings(settings)))
        return true;
    const std::string why = error ? "cannot make " + file.parent_path().string() + ": " + error.message()
                                  : file.string() + ": " + std::strerror(errno);
    std::cerr << "saveSettings(): " << path.string() << " not written: " << why << std::endl;
    if (problem)
        *problem = why;
    if (shown)
        *shown = error ? formatted(_("cannot make %s: %s"), file.parent_path().string(), error.message()) : why;
    return false;
}

void useSettingsFile(std::optional<fs::path> path)
{
    SettingsStore& kept = store();
    kept = SettingsStore{std::move(path), Settings(), ""};
    if (kept.path)
        kept.onDisk = loadSettings(*kept.path, &kept.unreadable);
    gameSettings() = kept.onDisk;
}

const std::optional<fs::path>& settingsFile()
{
    return store().path;
}

SettingsKept keepGameSettings(SettingsChangedBy changedBy)
{
    using Outcome = SettingsKept::Outcome;
    SettingsStore& kept = store();
    if (gameSettings() == kept.onDisk)
        return {};
    // The player reads what became of a change on the settings screen; the rest goes to the log.
    const bool forPlayer = changedBy == SettingsChangedBy::Player;
    if (!kept.path)
        return {Outcome::NotWritten, forPlayer ? _("no home to keep them in (HOME is not set)")
                                               : "no home to keep them in (HOME is not set)"};
    const std::string file = throughLinks(kept.path->string());
    std::string aside;
    if (!kept.unreadable.empty()) {
        // Only the player's own change is worth replacing a file of the player's with.
        if (changedBy == SettingsChangedBy::Window)
            return {Outcome::Unchanged, kept.path->string() + " could not be read; the window's place is not kept there"};
        std::string problem;
        const std::optional<std::string> name = keepAside(file, problem);
        if (!name) {
            std::cerr << "saveSettings(): " << kept.path->string() << " not written: " << problem << std::endl;
            return {Outcome::NotWritten, problem};
        }
        aside = *name;
    }
    std::string problem, shown;
    if (!saveSettings(*kept.path, gameSettings(), &problem, &shown)) {
        if (!aside.empty())
            std::rename(aside.c_str(), file.c_str());
        return {Outcome::NotWritten, forPlayer ? shown : problem};
    }
    kept.onDisk = gameSettings();
    const std::string unreadable = std::exchange(kept.unreadable, "");
    if (aside.empty())
        return {Outcome::Written, ""};
    const std::string note = formatted(_("Saved in %s.\nThe file the game could not read is kept as %s."), file,
                                       fs::path(aside).filename().string());
    std::cout << "saveSettings(): " << file << " " << unreadable << "; it is kept as " << aside
              << " and the settings are written anew" << std::endl;
    return {Outcome::Written, note};
}
