#include "app/records/TimeAttack.h"

#include "app/InputFile.h"
#include "app/LevelTable.h"

#include <algorithm>
#include <filesystem>
#include <set>

std::vector<int> finishedLevels(int difficulty, const std::optional<SavedGame>& save, bool gameFinished,
                                const std::vector<RecordKey>& records)
{
    std::set<int> levels;
    if (gameFinished)
        for (int level = 1; level <= lastCampaignLevel; ++level)
            levels.insert(level);
    if (save && save->difficulty == difficulty && !save->cheatsUsed)
        for (int level = 1; level < save->level; ++level)
            levels.insert(level);
    for (const RecordKey& key : records)
        if (key.difficulty == difficulty && key.level != ownLevelNumber && findLevel(key.level))
            levels.insert(key.level);
    return {levels.begin(), levels.end()};
}

std::vector<int> timeAttackLevels(int difficulty)
{
    std::string problem;
    std::optional<SavedGame> save;
    if (const std::optional<std::string> text = readInputFile(saveFileName, 1024, "save", problem))
        save = parseSave(*text, problem);
    std::error_code error;
    const bool finished = std::filesystem::is_regular_file(completionMarker(difficulty).file, error);
    std::vector<RecordKey> records;
    for (const auto& entry : std::filesystem::directory_iterator(recordsDirectory, error))
        if (const std::optional<RecordKey> key = parseRecordFileName(entry.path().filename().string()))
            records.push_back(*key);
    return finishedLevels(difficulty, save, finished, records);
}
