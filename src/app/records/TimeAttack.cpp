/*
 * Gathers the levels on offer from a save, a finished game and the records into one set, which
 * drops duplicates and puts them in ascending order. One function holds the rule on plain values,
 * and the other reads those values from disk for it.
 */
#include "app/records/TimeAttack.h"

#include "app/LevelTable.h"
#include "app/records/RecordBook.h"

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
    // The saved level itself is still unfinished: a save at level 4 gives 1, 2 and 3.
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
    const std::optional<SavedGame> save = readSavedGame(problem);
    std::error_code error;
    const bool finished = std::filesystem::is_regular_file(completionMarker(difficulty).file, error);
    std::vector<RecordKey> records;
    // The keys come from file names alone; no run is checked here.
    for (const auto& [name, key] : recordFilesOnDisk())
        records.push_back(key);
    return finishedLevels(difficulty, save, finished, records);
}
