#pragma once
// The process-wide values the rules read. The application owns one (inside App) and
// the settings load and the level commands fill it; the engine changes only Seed.
#include <cstdint>

namespace zarn {

struct GameSettings {
    uint32_t Seed = 0;              // one stream for every game of a run
    int32_t Level = 0;              // 0 Beginner, 1 Intermediate, 2 Expert
    int32_t RowCount = 6;           // 6, 8, 10 by Level
    int32_t InitialColourCount = 4; // 4, 5, 6 by Level
};

// Beginner, Intermediate and Expert; each keeps a high-score table of PlaceCount places.
inline constexpr int32_t LevelCount = 3;
inline constexpr int32_t PlaceCount = 5;

struct LevelInfo {
    int32_t RowCount;
    int32_t InitialColourCount;
    const char* Name;  // as the menus and dialogs show it
};
inline constexpr LevelInfo LevelTable[LevelCount] = {
    {6, 4, "初級"},
    {8, 5, "中級"},
    {10, 6, "上級"},
};

// RowCount and InitialColourCount follow Level (0..2) through the table.
inline void TakeLevelFigures(GameSettings& settings) {
    settings.RowCount = LevelTable[settings.Level].RowCount;
    settings.InitialColourCount = LevelTable[settings.Level].InitialColourCount;
}

}  // namespace zarn
