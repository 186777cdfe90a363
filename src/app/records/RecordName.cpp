/*
 * Turns a record's key into a file name and back, by rules so strict that a name it accepts is
 * exactly the one it would write for that key. No two accepted names therefore stand for the same
 * record.
 */
#include "app/records/RecordName.h"

#include "app/Sha256.h"

#include <cctype>

namespace {

// Takes one to three digits without a leading zero, so "3" is level 3 and "03" is nothing. Three
// digits end at 999, which cannot overflow.
std::optional<int> smallNumber(std::string_view digits, int largest)
{
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0'))
        return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value <= largest ? std::optional<int>(value) : std::nullopt;
}

// Capital letters are refused, so that an id has a single spelling.
bool isLevelId(std::string_view text)
{
    if (text.size() != 16)
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f'))
            return false;
    return true;
}

}  // namespace

std::string recordFileName(const RecordKey& key)
{
    const std::string level = key.level == ownLevelNumber ? key.levelId : "level" + std::to_string(key.level);
    return level + "-d" + std::to_string(key.difficulty) + ".rpl";
}

std::optional<RecordKey> parseRecordFileName(std::string_view name)
{
    constexpr std::string_view extension = ".rpl";
    if (!name.ends_with(extension))
        return std::nullopt;
    name.remove_suffix(extension.size());
    // The last "-d" splits the name: "level3-d1" gives "level3" and difficulty 1.
    const std::size_t dash = name.rfind("-d");
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> difficulty = smallNumber(name.substr(dash + 2), 2);
    if (!difficulty)
        return std::nullopt;
    const std::string_view level = name.substr(0, dash);
    RecordKey key;
    key.difficulty = *difficulty;
    // The two forms cannot be confused, as the "l" of "level" is no hex digit.
    if (isLevelId(level)) {
        key.level = ownLevelNumber;
        key.levelId = std::string(level);
        return key;
    }
    if (!level.starts_with("level"))
        return std::nullopt;
    const std::optional<int> number = smallNumber(level.substr(5), 999);
    // "level0" is refused because that number is set aside for the player's own levels, which go
    // by their id.
    if (!number || *number == ownLevelNumber)
        return std::nullopt;
    key.level = *number;
    return key;
}

std::string ownLevelId(std::string_view levelBytes)
{
    return sha256Hex(levelBytes).substr(0, 16);
}

std::string ownLevelCopy(const std::string& levelId)
{
    return std::string(recordsDirectory) + "/" + levelId + ".lvl";
}

std::string recordLevelName(const RecordKey& key)
{
    return key.level == ownLevelNumber ? "level file " + key.levelId : "level " + std::to_string(key.level);
}
