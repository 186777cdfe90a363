/*
 * Parses compiled gettext catalogs into one table for the whole process and looks texts up in it
 * by the language the current thread speaks. Loading fills the table and the language list; a
 * Speaking object then points its thread at an entry of that list, and lookups follow the pointer.
 * Nothing here locks, so loading has to be finished before other threads look words up. It also
 * has to happen while no Speaking lives, because growing the list can move the strings the
 * pointers refer to.
 */
#include "Words.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

struct Catalog {
    // std::less<> lets translated() search with a string_view, without building a std::string for
    // each lookup.
    std::map<std::string, std::string, std::less<>> entries;
    std::string stamp;
};

std::map<std::string, Catalog>& catalogs()
{
    static std::map<std::string, Catalog> all;
    return all;
}

std::vector<std::string>& languageList()
{
    static std::vector<std::string> list = {"en"};
    return list;
}

const std::string english = "en";
thread_local const std::string* speaking = &english;

std::uint32_t word(const std::string& bytes, std::size_t at, bool swapped)
{
    if (at + 4 > bytes.size())
        throw std::runtime_error("cut short");
    std::uint32_t value;
    // Copied instead of read through a cast pointer, since an offset taken from the file need not
    // be aligned.
    std::memcpy(&value, bytes.data() + at, 4);
    return swapped ? __builtin_bswap32(value) : value;
}

std::string piece(const std::string& bytes, std::size_t table, std::uint32_t index, bool swapped)
{
    const std::uint32_t length = word(bytes, table + index * 8, swapped);
    const std::uint32_t offset = word(bytes, table + index * 8 + 4, swapped);
    // Widened before the addition, so that with a 64-bit size_t two large 32-bit values cannot
    // wrap round to a small sum and pass.
    if (std::size_t(offset) + length > bytes.size())
        throw std::runtime_error("a string runs past the end");
    return bytes.substr(offset, length);
}

// A compiled catalog: a header of counts and offsets, then two tables of (length, offset) for
// the English texts and their translations.
Catalog readCatalog(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read the catalog " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    const std::string bytes = text.str();
    try {
        // Read unswapped on purpose: the magic number shows the byte order. If it comes out
        // reversed, the file was written on a machine of the other order and each later word is
        // swapped.
        const std::uint32_t magic = word(bytes, 0, false);
        if (magic != 0x950412de && magic != 0xde120495)
            throw std::runtime_error("not a compiled catalog");
        const bool swapped = magic == 0xde120495;
        const std::uint32_t count = word(bytes, 8, swapped);
        const std::size_t originals = word(bytes, 12, swapped);
        const std::size_t translations = word(bytes, 16, swapped);
        Catalog catalog;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string key = piece(bytes, originals, i, swapped);
            // In a gettext catalog the entry with the empty key holds the catalog's own metadata,
            // not a text.
            if (!key.empty())
                catalog.entries[key] = piece(bytes, translations, i, swapped);
        }
        // The stamp covers the raw bytes of the whole file, so an edit to the metadata changes it
        // too, not just an edit to a text.
        std::uint64_t hash = 1469598103934665603ULL;
        for (unsigned char c : bytes)
            hash = (hash ^ c) * 1099511628211ULL;
        std::ostringstream stamp;
        stamp << std::hex << hash;
        catalog.stamp = stamp.str();
        return catalog;
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("the catalog " + path.string() + " is damaged: " + error.what());
    }
}

}  // namespace

void loadCatalogs(const fs::path& directory, const std::vector<std::string>& languages)
{
    for (const std::string& language : languages) {
        // A failed read throws before its language is listed, so the list names no language whose
        // catalog is missing; those loaded earlier stay.
        catalogs()[language] = readCatalog(directory / language / "LC_MESSAGES" / "varrok.mo");
        languageList().push_back(language);
    }
}

const std::vector<std::string>& languages()
{
    return languageList();
}

std::string catalogStamp(const std::string& language)
{
    // English normally has no catalog and so gets an empty stamp.
    const auto found = catalogs().find(language);
    return found == catalogs().end() ? std::string() : found->second.stamp;
}

Speaking::Speaking(const std::string& language) : before_(speaking)
{
    // Points at the listed string, not at the argument, which may be a temporary that dies before
    // this object.
    for (const std::string& known : languageList())
        if (known == language)
            speaking = &known;
    // Reached with the pointer unchanged if the language is unknown: from "en", asking for an
    // unlisted "de" throws and leaves the thread in English.
    if (*speaking != language)
        throw std::runtime_error("no catalog for the language " + language);
}

Speaking::~Speaking()
{
    // Restoring the previous pointer lets these objects nest, provided they end in reverse order
    // on the thread that made them.
    speaking = before_;
}

const std::string& speakingLanguage()
{
    return *speaking;
}

const char* translated(const char* text)
{
    const auto catalog = catalogs().find(*speaking);
    if (catalog == catalogs().end())
        return text;
    const auto found = catalog->second.entries.find(std::string_view(text));
    return found == catalog->second.entries.end() ? text : found->second.c_str();
}

const char* translatedInContext(const char* key, const char* text)
{
    const char* found = translated(key);
    // Compares addresses, not letters: translated() hands back its very argument when it finds
    // nothing. Returning that key would draw the context along with the text.
    return found == key ? text : found;
}

std::string localisedPath(const std::string& path, const std::string& language)
{
    if (language == english)
        return path;
    // The search skips a leading "./", whose slash ends no real folder. "images/a.png" in "de"
    // becomes "images/de/a.png", while "./a.png" has no folder and throws.
    const std::size_t folder = path.find('/', path.starts_with("./") ? 2 : 0);
    if (folder == std::string::npos)
        throw std::runtime_error("no folder to put the " + language + " copy of " + path + " in");
    return path.substr(0, folder + 1) + language + "/" + path.substr(folder + 1);
}
