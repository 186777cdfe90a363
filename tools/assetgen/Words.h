// The words drawn into pictures and spoken in the recordings, in every language the game speaks:
// English as this tool writes them, the others from the game's own compiled catalogs, so that a
// picture says what the game's text beside it says. A text is marked as the game marks its own:
//   _("text"), C_("context", "text")
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads each language's catalog, DIRECTORY/LANG/LC_MESSAGES/varrok.mo; throws when one cannot be read.
void loadCatalogs(const std::filesystem::path& directory, const std::vector<std::string>& languages);

// "en", then every language of the catalogs read.
const std::vector<std::string>& languages();

// Changes whenever the language's catalog does, for the recipes that use its words.
std::string catalogStamp(const std::string& language);

// The language the thread draws or speaks in while it lives; English outside of one.
class Speaking {
public:
    explicit Speaking(const std::string& language);
    ~Speaking();
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;

private:
    const std::string* before_;
};

const std::string& speakingLanguage();

// The text in the thread's language; the English itself where the catalog has none.
const char* translated(const char* english);
// The same for a text with a context: its key is the context, EOT, the text.
const char* translatedInContext(const char* key, const char* english);

#define _(english) translated(english)
#define C_(context, english) translatedInContext(context "\004" english, english)

// Where a file of the game lies in a language: the English path itself, or the language's folder
// below its first folder ("./images/de/screens/howto.png" for "./images/screens/howto.png").
std::string localisedPath(const std::string& path, const std::string& language);
