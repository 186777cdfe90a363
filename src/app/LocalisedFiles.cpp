/*
 * Turns a picture or sound path into that of its translated copy, looking on the disk once per
 * path and language. A call first empties the cache if the language has changed, then answers from
 * it, and only searches on a miss. The returned reference points into the cache, so it is good
 * until the first call after a language change.
 */
#include "app/LocalisedFiles.h"

#include "app/DataFiles.h"
#include "app/Language.h"

#include <array>
#include <filesystem>
#include <unordered_map>

namespace {

constexpr std::array<std::string_view, 2> localisedFolders = {"./images/", "./sounds/"};

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// string for each lookup.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept { return std::hash<std::string_view>{}(path); }
};

struct Found {
    std::string language;  // whose files `files` holds
    std::unordered_map<std::string, std::string, PathHash, std::equal_to<>> files;
};

}  // namespace

const std::string& localisedFile(std::string_view path)
{
    // Asked for every picture of every level, so each answer is kept until the language changes.
    static Found found;
    if (found.language != currentLanguage()) {
        found.language = currentLanguage();
        found.files.clear();
    }
    if (const auto known = found.files.find(path); known != found.files.end())
        return known->second;
    std::string file(path);
    if (found.language != "en")
        for (const std::string_view folder : localisedFolders)
            if (path.starts_with(folder)) {
                std::string candidate = std::string(folder) + found.language + "/" + std::string(path.substr(folder.size()));
                // With an error code the check does not throw: a path that cannot be examined
                // counts as absent and the given path stays.
                std::error_code error;
                if (std::filesystem::exists(dataFile(candidate), error))
                    file = std::move(candidate);
            }
    // Paths without a translation are stored too, so they are not searched for again. Later
    // insertions do not move the stored strings.
    return found.files.emplace(std::string(path), std::move(file)).first->second;
}
