// The words the player reads, in the player's language. Every such text is written in English in
// the code, marked so that xgettext finds it, and looked up in the catalog of the language in use:
//   _("text")              translated here
//   N_("text")             only marked; translated where it is shown, with _(variable)
//   C_("context", "text")  a word that reads differently elsewhere (a key's name, a keycap's)
//   NC_("context", "text") only marked, with its context; translated with inContext(context, variable)
//   P_("one", "many", n)   a text that follows a number
// What goes to log.txt, replays, saves and the settings file stays English.
#pragma once

#include <libintl.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#define _(english) gettext(english)
#define N_(english) english
#define C_(context, english) translateInContext(context "\004" english, english)
#define NC_(context, english) english
#define P_(one, many, count) ngettext(one, many, static_cast<unsigned long>(count))

// gettext's lookup of a word with a context: the catalog's key is the context, EOT, the word.
inline const char* translateInContext(const char* key, const char* english)
{
    const char* translated = gettext(key);
    return translated == key ? english : translated;
}

// The same for a word only known at run time, marked with NC_ where it is written.
inline const char* inContext(std::string_view context, const char* english)
{
    thread_local std::string key;
    key.assign(context).append(1, '\004').append(english);
    return translateInContext(key.c_str(), english);
}

namespace translate_detail {

inline const char* printable(const std::string& text) { return text.c_str(); }
inline const char* printable(const char* text) { return text; }
template <class Number>
    requires std::is_arithmetic_v<Number>
Number printable(Number number)
{
    return number;
}

}  // namespace translate_detail

// A translated printf format filled in: its placeholders (%s, %d, %1$s...) take strings and
// numbers. The catalogs are checked to keep each text's placeholders as the English has them.
template <class... Values>
std::string formatted(const char* format, const Values&... values)
{
    const int size = std::snprintf(nullptr, 0, format, translate_detail::printable(values)...);
    if (size <= 0)
        return size == 0 ? std::string() : std::string(format);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, translate_detail::printable(values)...);
    text.resize(static_cast<std::size_t>(size));
    return text;
}
