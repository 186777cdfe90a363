// Which language the player gets, and the catalogs' words in use: chosen from the environment
// as gettext reads it, or from the setting; switched while the game runs.
#include "app/Language.h"

#include "app/Translate.h"

#include <SFML/System/String.hpp>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

EnvironmentReader environmentOf(const std::map<std::string, std::string>& variables)
{
    return [variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

// Each test leaves the game speaking English again, as every other test expects.
class CatalogsInUse : public ::testing::Test {
protected:
    CatalogsInUse() { setCatalogDirectory(std::string(VARROK_DATA_DIR) + "/locale"); }
    ~CatalogsInUse() override { useLanguage("en"); }
};

}  // namespace

TEST(Language, TheEnvironmentAsGettextReadsIt)
{
    struct Row {
        const char* name;
        std::map<std::string, std::string> environment;
        const char* language;
    };
    const Row rows[] = {
        {"nothing set", {}, "en"},
        {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"a country of its own", {{"LANG", "de_AT"}}, "de"},
        {"a modifier", {{"LANG", "ru_RU.UTF-8@latin"}}, "ru"},
        {"the language alone", {{"LANG", "fr"}}, "fr"},
        {"C", {{"LANG", "C"}}, "en"},
        {"POSIX", {{"LANG", "POSIX"}}, "en"},
        {"C.UTF-8 takes LANGUAGE", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "es"}}, "es"},
        {"an unknown language", {{"LANG", "sv_SE.UTF-8"}}, "en"},
        {"LC_MESSAGES over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
        {"LC_ALL over both", {{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES"}}, "es"},
        {"an empty LC_ALL counts as unset", {{"LANG", "de_DE"}, {"LC_ALL", ""}}, "de"},
        {"LANGUAGE over the locale", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ru"}}, "ru"},
        {"LANGUAGE's first known language", {{"LANG", "de_DE"}, {"LANGUAGE", "sv:pt_BR:fr_CA:de"}}, "fr"},
        {"LANGUAGE of unknown ones only", {{"LANG", "es_ES"}, {"LANGUAGE", "sv:nl"}}, "es"},
        {"LANGUAGE asks for English", {{"LANG", "de_DE"}, {"LANGUAGE", "en_GB:de"}}, "en"},
        {"LANGUAGE under the C locale", {{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, "en"},
        {"LANGUAGE without any locale", {{"LANGUAGE", "de"}}, "en"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(languageFromEnvironment(environmentOf(row.environment)), row.language);
    }
}

TEST(Language, TheSettingWinsWhenItNamesALanguage)
{
    const EnvironmentReader german = environmentOf({{"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(chooseLanguage("ru", german), "ru");
    EXPECT_EQ(chooseLanguage("en", german), "en");
    EXPECT_EQ(chooseLanguage("", german), "de");
    EXPECT_EQ(chooseLanguage("klingon", german), "de");
}

TEST_F(CatalogsInUse, EveryLanguageSpeaksFromItsCatalogAndEnglishAgainAfterIt)
{
    for (const LanguageInfo& language : languageTable()) {
        SCOPED_TRACE(language.code);
        useLanguage(language.code);
        EXPECT_EQ(currentLanguage(), language.code);
        const bool english = currentLanguage() == "en";
        // Switching back and forth must not leave the last language's words behind.
        EXPECT_EQ(std::string(_("Music volume")) == "Music volume", english);
        EXPECT_EQ(std::string(C_("keycap", "SPACE")) == "SPACE", english);
        EXPECT_EQ(std::string(inContext("key", "Space")) == "Space", english);
    }
    useLanguage("en");
    EXPECT_STREQ(_("Music volume"), "Music volume");
}

// The system's messages go into log.txt, which stays English in every language.
TEST_F(CatalogsInUse, TheSystemsMessagesStayEnglish)
{
    useLanguage("de");
    EXPECT_STREQ(std::strerror(ENOENT), "No such file or directory");
    EXPECT_STREQ(std::strerror(ENOSPC), "No space left on device");
}

TEST_F(CatalogsInUse, AnUnknownCodeSpeaksEnglishAndTheSystemsLanguageIsKept)
{
    const char* players = startingEnvironment()("LANGUAGE");
    const std::string before = players ? players : "(unset)";
    useLanguage("de");
    useLanguage("xx");
    EXPECT_EQ(currentLanguage(), "en");
    EXPECT_STREQ(_("Music volume"), "Music volume");
    // The variable gettext reads is the game's own now; what "system" means is still the player's.
    const char* kept = startingEnvironment()("LANGUAGE");
    EXPECT_EQ(kept ? std::string(kept) : "(unset)", before);
}

TEST(Language, FormattedTextsFillTheirPlaceholders)
{
    EXPECT_EQ(formatted("%s is the only key for %s.", std::string("Space"), "Jump"), "Space is the only key for Jump.");
    EXPECT_EQ(formatted("Level %d", 8), "Level 8");
    // A translation may put its values in another order.
    EXPECT_EQ(formatted("%2$s, %1$s", std::string("one"), std::string("two")), "two, one");
}

namespace {

// Every translated text of a compiled catalog: a header of counts and offsets, then a table of
// (length, offset) for the translations.
std::vector<std::string> catalogTranslations(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        if (at + 4 <= bytes.size())
            std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    std::vector<std::string> texts;
    if (word(0) != 0x950412de)
        return texts;
    const std::uint32_t count = word(8), table = word(16);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = word(table + i * 8), offset = word(table + i * 8 + 4);
        if (std::size_t(offset) + length <= bytes.size())
            texts.push_back(bytes.substr(offset, length));
    }
    return texts;
}

}  // namespace

// The captions and every other text are drawn with the game's one font: it must have a glyph for
// every letter of every language, Cyrillic included.
TEST(Language, TheGamesFontDrawsEveryLetterOfEveryCatalog)
{
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, (std::string(VARROK_DATA_DIR) + "/fonts/abcde.fgh").c_str(), 0, &face), 0);
    for (const LanguageInfo& language : languageTable()) {
        if (language.code == std::string("en"))
            continue;
        SCOPED_TRACE(language.code);
        const std::vector<std::string> texts = catalogTranslations(std::string(VARROK_DATA_DIR) + "/locale/" +
                                                                   language.code + "/LC_MESSAGES/varrok.mo");
        EXPECT_GT(texts.size(), 200u);
        std::set<std::uint32_t> missing;
        for (const std::string& text : texts)
            for (const sf::Uint32 letter : sf::String::fromUtf8(text.begin(), text.end()))
                if (letter >= ' ' && FT_Get_Char_Index(face, letter) == 0)
                    missing.insert(letter);
        EXPECT_TRUE(missing.empty()) << missing.size() << " letters without a glyph, the first U+" << std::hex
                                     << (missing.empty() ? 0 : *missing.begin());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
