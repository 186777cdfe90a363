#include "app/Language.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <optional>

// glibc's count of catalog changes: raising it makes gettext look its translations up afresh.
extern "C" int _nl_msg_cat_cntr;

namespace {

constexpr LanguageInfo languages[] = {
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Fran\xC3\xA7" "ais"},
    {"es", "Espa\xC3\xB1ol"},
    {"ru", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
};

constexpr const char* textDomain = "varrok";

// "de_AT.UTF-8@euro" -> "de".
std::string_view languageOf(std::string_view locale)
{
    return locale.substr(0, locale.find_first_of("_.@"));
}

std::string& languageInUse()
{
    static std::string code = "en";
    return code;
}

// LANGUAGE as the process found it; nothing until useLanguage first sets its own.
std::optional<std::string>& playersLanguageVariable()
{
    static std::optional<std::string> kept;
    return kept;
}

bool languageVariableKept = false;

std::filesystem::path& catalogs()
{
    static std::filesystem::path directory;
    return directory;
}

}  // namespace

std::span<const LanguageInfo> languageTable()
{
    return languages;
}

bool isLanguageCode(std::string_view code)
{
    return std::ranges::any_of(languages, [&](const LanguageInfo& language) { return code == language.code; });
}

std::string languageName(std::string_view code)
{
    for (const LanguageInfo& language : languages)
        if (code == language.code)
            return language.name;
    return std::string(code);
}

std::string languageCodes()
{
    std::string codes;
    for (const LanguageInfo& language : languages)
        codes += (codes.empty() ? "" : ", ") + std::string(language.code);
    return codes;
}

std::string languageFromEnvironment(const EnvironmentReader& environment)
{
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // The C locale speaks the program's own language, whatever LANGUAGE asks for.
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return "en";
    if (const char* list = environment("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view wanted = languageOf(rest.substr(0, colon));
            if (isLanguageCode(wanted))
                return std::string(wanted);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    const std::string_view wanted = languageOf(locale);
    return isLanguageCode(wanted) ? std::string(wanted) : "en";
}

std::string chooseLanguage(std::string_view setting, const EnvironmentReader& environment)
{
    return isLanguageCode(setting) ? std::string(setting) : languageFromEnvironment(environment);
}

const EnvironmentReader& startingEnvironment()
{
    static const EnvironmentReader reader = [](const char* name) -> const char* {
        if (languageVariableKept && std::string_view(name) == "LANGUAGE")
            return playersLanguageVariable() ? playersLanguageVariable()->c_str() : nullptr;
        return std::getenv(name);
    };
    return reader;
}

void setCatalogDirectory(const std::filesystem::path& directory)
{
    catalogs() = directory;
}

const std::filesystem::path& catalogDirectory()
{
    return catalogs();
}

void useLanguage(std::string_view code)
{
    languageInUse() = isLanguageCode(code) ? std::string(code) : "en";
    if (!languageVariableKept) {
        if (const char* players = std::getenv("LANGUAGE"))
            playersLanguageVariable() = players;
        languageVariableKept = true;
    }
    // gettext picks the catalog by LANGUAGE, which it reads only when the messages' locale is not
    // C: C.UTF-8 is in every glibc, while the player's own locale may not be installed at all.
    // Only the messages' locale changes, so numbers and files are read as before.
    setenv("LANGUAGE", languageInUse().c_str(), 1);
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8"))
        std::setlocale(LC_MESSAGES, "");
    if (!catalogs().empty())
        bindtextdomain(textDomain, catalogs().c_str());
    bind_textdomain_codeset(textDomain, "UTF-8");
    textdomain(textDomain);
    // The C library's own messages (strerror, and what the audio and display libraries print
    // with it) would follow LANGUAGE too, into log.txt; the log stays English for bug reports.
    bindtextdomain("libc", "/dev/null");
    ++_nl_msg_cat_cntr;
}

const std::string& currentLanguage()
{
    return languageInUse();
}
