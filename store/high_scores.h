#pragma once
// The two high-score tables: which one is in use, entering a finished game, emptying one.
#include <cstdint>

#include "session/session.h"

namespace zarn {

// The table of the white-block option: 1 with white blocks, else 0; and its key.
int HighScoreTableInUse(const Session& session);
KeyHandle HighScoreTableKey(const Session& session);

// Enters `score` into the row of `level` in the table of the white-block option, below
// any equal scores, writing the places that changed from the last upwards. The row is
// read afresh and written back in one step of the store, so the row in memory (and the
// dialog after it) becomes the stored row with this score merged in. Sets
// HighlightPlace to the new place; a score that does not enter writes nothing.
void InsertHighScore(Session& session, int32_t level, int32_t score);

// Empties the table in use, in memory and in the store, level by level.
void EmptyHighScoreTable(Session& session);

}  // namespace zarn
