// The languages the game speaks, which one the player gets, and the catalogs its words come from.
// English is the language the game is written in; the others are gettext catalogs
// (LOCALE_DIR/CODE/LC_MESSAGES/varrok.mo).
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct LanguageInfo {
    const char* code;  // the catalog's folder and the settings file's value: "de"
    const char* name;  // in its own words, as the settings screen offers it: "Deutsch"
};

// English first, then the languages there are catalogs of.
std::span<const LanguageInfo> languageTable();
bool isLanguageCode(std::string_view code);
// The language's name in its own words; the code itself for a code that is none of the game's.
std::string languageName(std::string_view code);
// "en, de, fr, es, ru", for the settings file.
std::string languageCodes();

// Reads one variable of the environment; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The language the environment asks for, as gettext reads it: the first of LC_ALL, LC_MESSAGES
// and LANG that is set is the locale; unless that is C or POSIX, LANGUAGE's list is tried first,
// then the locale's own language. English when none of them is a language of the game's.
std::string languageFromEnvironment(const EnvironmentReader& environment);

// The language of a run: the setting's when it names one, else the environment's.
std::string chooseLanguage(std::string_view setting, const EnvironmentReader& environment);

// This process's environment as it started: useLanguage sets LANGUAGE for gettext, but the
// player's own LANGUAGE is what "system" means.
const EnvironmentReader& startingEnvironment();

// Where the compiled catalogs lie; set before the first useLanguage.
void setCatalogDirectory(const std::filesystem::path& directory);
const std::filesystem::path& catalogDirectory();

// Every translated word is `code`'s from now on ("en": the game's own words); a code that is no
// language of the game's counts as English.
void useLanguage(std::string_view code);

// The language in use; "en" until useLanguage says otherwise.
const std::string& currentLanguage();
