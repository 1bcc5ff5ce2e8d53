#include "store/high_scores.h"

#include <optional>
#include <string>
#include <vector>

#include "store/settings_ops.h"
#include "store/store_layout.h"

namespace zarn {

namespace {

// Enters the score below any equal ones; the place it took, or PlaceCount when it did
// not enter.
int32_t EnterScore(uint32_t (&row)[PlaceCount], int32_t score) {
    int32_t place = 0;
    // Signed, as the scores were always compared; an equal score ranks below.
    while (place < PlaceCount && static_cast<int32_t>(row[place]) >= score) ++place;
    for (int32_t i = PlaceCount - 1; i > place; --i) row[i] = row[i - 1];
    if (place < PlaceCount) row[place] = static_cast<uint32_t>(score);
    return place;
}

// The key of the table in use.
KeyHandle HighScoreTableKey(const OptionSet& options, const StoreKeys& keys) {
    return HighScoreTableInUse(options) == 1 ? keys.UseWhiteKey : keys.NotWhiteKey;
}

}  // namespace

int HighScoreTableInUse(const OptionSet& options) { return HasFlag(options, WhiteBlock) ? 1 : 0; }

void InsertHighScore(Registry& store, HighScoreParts table, int32_t level, int32_t score) {
    if (level < 0 || level >= LevelCount) return;
    uint32_t (&row)[PlaceCount] = table.Scores.HighScores[HighScoreTableInUse(table.Options)][level];
    std::string_view names[PlaceCount];
    for (int32_t i = 0; i < PlaceCount; ++i) names[i] = HighScoreName(level, i);
    int32_t place = PlaceCount;
    bool entered = false;
    // The row as it is stored now, not as this copy loaded it: another copy of the game
    // may have entered its own scores since, and must not lose them to ours.
    auto enter = [&](const std::vector<std::optional<std::string>>& current) {
        for (int32_t i = 0; i < PlaceCount; ++i) {
            if (std::optional<uint32_t> stored = DwordFromData(current[i])) row[i] = *stored;
        }
        place = EnterScore(row, score);
        entered = true;
        std::vector<ValueWrite> writes;
        for (int32_t i = PlaceCount - 1; i >= place; --i) writes.push_back({std::string(names[i]), RegDword, DataOfDword(row[i])});
        return writes;
    };
    KeyHandle key = HighScoreTableKey(table.Options, table.Keys);
    if (key) store.UpdateValues(key, names, enter);
    // A store that could not be read or locked: the score counts for this run.
    if (!entered) place = EnterScore(row, score);
    if (place < PlaceCount) table.Scores.HighlightPlace = place;
}

void EmptyHighScoreTable(Registry& store, HighScoreParts table) {
    uint32_t (&rows)[LevelCount][PlaceCount] = table.Scores.HighScores[HighScoreTableInUse(table.Options)];
    KeyHandle key = HighScoreTableKey(table.Options, table.Keys);
    WriteBatch batch(store);  // the whole table in one replacement of the file
    for (int32_t level = 0; level < LevelCount; ++level) {
        for (int32_t place = 0; place < PlaceCount; ++place) {
            rows[level][place] = 0;
            WriteDword(store, key, HighScoreName(level, place), 0);
        }
    }
}

}  // namespace zarn
