#pragma once
// The process-wide values the rules read. The application owns one (inside Session) and
// the settings load and the level commands fill it; the engine changes only Seed.
#include <cstdint>

namespace zarn {

struct GameSettings {
    uint32_t Seed = 0;              // one stream for every game of a run
    int32_t Level = 0;              // the row of LevelRules
    int32_t RowCount = 6;           // by Level
    int32_t InitialColourCount = 4; // by Level
};

// What a level changes in the rules, one row each. What the player reads of a level
// (its name, its menu item, its stored high scores) is res/'s, row for row.
struct LevelFigures {
    int32_t RowCount;
    int32_t InitialColourCount;
};
inline constexpr LevelFigures LevelRules[] = {
    {.RowCount = 6, .InitialColourCount = 4},
    {.RowCount = 8, .InitialColourCount = 5},
    {.RowCount = 10, .InitialColourCount = 6},
};
inline constexpr int32_t LevelCount = static_cast<int32_t>(sizeof LevelRules / sizeof LevelRules[0]);

// RowCount and InitialColourCount follow Level (0..LevelCount - 1) through the table.
inline void TakeLevelFigures(GameSettings& settings) {
    settings.RowCount = LevelRules[settings.Level].RowCount;
    settings.InitialColourCount = LevelRules[settings.Level].InitialColourCount;
}

}  // namespace zarn
