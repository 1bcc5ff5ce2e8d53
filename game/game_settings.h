#pragma once
// The process-wide values the rules read. The application owns one (inside Session) and
// the settings load and the level commands fill it; the engine changes only Seed.
#include <cstdint>

namespace zarn {

struct GameSettings {
    uint32_t Seed = 0;              // one stream for every game of a run
    int32_t Level = 0;              // the row of LevelTable
    int32_t RowCount = 6;           // by Level
    int32_t InitialColourCount = 4; // by Level
};

// The levels, one row each. The table sits with the rules, at the bottom, so that the
// rules, the store, the menus, the commands and the high-score dialog all read one row;
// hence a level's command id is a plain number here, where the rules see no menus.
struct LevelInfo {
    int32_t RowCount;
    int32_t InitialColourCount;
    const char* Name;           // as the menus and dialogs show it
    const char* HighScoreStem;  // the stored high scores are the stem and the place from 1
    int32_t Command;            // the menu item that picks the level
    char Mnemonic;              // of the menu item
    const char* Kana;           // of the menu item
};
inline constexpr LevelInfo LevelTable[] = {
    {6, 4, "初級", "Begin", 2, 'B', "ﾖ"},
    {8, 5, "中級", "Middle", 3, 'I', "ﾁ"},
    {10, 6, "上級", "Expert", 4, 'E', "ｳ"},
};
// Each level keeps a high-score table of PlaceCount places.
inline constexpr int32_t LevelCount = static_cast<int32_t>(sizeof LevelTable / sizeof LevelTable[0]);
inline constexpr int32_t PlaceCount = 5;

// RowCount and InitialColourCount follow Level (0..LevelCount - 1) through the table.
inline void TakeLevelFigures(GameSettings& settings) {
    settings.RowCount = LevelTable[settings.Level].RowCount;
    settings.InitialColourCount = LevelTable[settings.Level].InitialColourCount;
}

}  // namespace zarn
