#pragma once
// The two high-score tables: which one is in use, entering a finished game, emptying one.
#include <cstdint>

#include "session/session.h"

namespace zarn {

// The entry, the emptying and the dialog all work on the table in use: they need the option
// that picks it, the keys it is stored under and the tables in memory, always together.
struct HighScoreParts {
    const OptionSet& Options;
    const StoreKeys& Keys;
    HighScoreTables& Scores;
};

// The table of the white-block option: 1 with white blocks, else 0.
int HighScoreTableInUse(const OptionSet& options);

// Enters `score` into the row of `level` in the table of the white-block option, below
// any equal scores, writing the places that changed from the last upwards. The row is
// read afresh and written back in one step of the store, so the row in memory (and the
// dialog after it) becomes the stored row with this score merged in. Sets
// HighlightPlace to the new place; a score that does not enter writes nothing.
void InsertHighScore(Registry& store, HighScoreParts table, int32_t level, int32_t score);

// Empties the table in use, in memory and in the store, level by level.
void EmptyHighScoreTable(Registry& store, HighScoreParts table);

}  // namespace zarn
