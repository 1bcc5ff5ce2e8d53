#pragma once
// The one record that holds a game. Its layout is fixed: nine 32-bit words, then the
// board and its snapshot, each ColumnCount columns of MaxRows rows, the most any level
// of LevelRules has.
#include <cstdint>
#include <optional>

#include "game/game_timer.h"

namespace zarn {

inline constexpr int ColumnCount = 4;
inline constexpr int MaxRows = 10;

// Cell codes. A code is also the index of the tile that shows it.
enum : int32_t {
    CellEmpty = 0,
    CellWhite = 8,
    CellMarked = -1,
    NextIdle = 11,  // only in NextBlock: no game in progress
};

// Bits of FieldRecord::Flags.
enum : uint32_t {
    ReadyFlag = 0x1,
    LineFoundFlag = 0x2,
    ChainFlag = 0x4,
};

struct FieldRecord {
    uint32_t Flags;
    uint32_t ActiveTimer;  // the armed timer's number, 0 while none is armed
    int32_t StepCount;
    int32_t GameLevel;
    int32_t ColourCount;
    int32_t Rows;
    int32_t Score;
    uint32_t PendingWhites;
    int32_t NextBlock;
    int32_t Board[ColumnCount][MaxRows];
    int32_t Snapshot[ColumnCount][MaxRows];
};
static_assert(sizeof(FieldRecord) == 9 * 4 + 2 * ColumnCount * MaxRows * 4);

inline bool GameInProgress(const FieldRecord& record) { return record.NextBlock != NextIdle; }
inline std::optional<GameTimer> ArmedTimer(const FieldRecord& record) { return GameTimerNumbered(record.ActiveTimer); }

}  // namespace zarn
