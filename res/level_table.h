#pragma once
// The levels as the player meets them, one row each, in the order of the rules' rows
// (game/'s LevelRules): the menu item that picks the level, the name the high-score
// dialog and the title show, and the stem of its stored high scores. The menus, the
// menu marks, the commands, the store and the dialogs read these rows.
#include <cstdint>
#include <string_view>

#include "game/game_settings.h"
#include "res/command_ids.h"
#include "session/session.h"  // PlaceCount: the places of each level's high-score table

namespace zarn {

struct LevelRow {
    const char* Name;           // the item's label, as the dialogs and the title show it too
    char Mnemonic;              // of the menu item
    const char* Kana;           // of the menu item, as the templates keep it
    zarn::Command Command;      // the menu item that picks the level
    const char* HighScoreStem;  // the stored high scores are the stem and the place from 1
};

inline constexpr LevelRow LevelTable[] = {
    {.Name = "初級", .Mnemonic = 'B', .Kana = "ﾖ", .Command = Command::Beginner, .HighScoreStem = "Begin"},
    {.Name = "中級", .Mnemonic = 'I', .Kana = "ﾁ", .Command = Command::Intermediate, .HighScoreStem = "Middle"},
    {.Name = "上級", .Mnemonic = 'E', .Kana = "ｳ", .Command = Command::Expert, .HighScoreStem = "Expert"},
};
static_assert(sizeof LevelTable / sizeof LevelTable[0] == LevelCount, "a row for each of the rules' levels");

// Each row has its item's text, a command of its own and a stem of its own: two rows of
// one stem would store their high scores under the same names.
constexpr bool LevelRowsAreWellFormed() {
    for (int32_t row = 0; row < LevelCount; ++row) {
        const LevelRow& level = LevelTable[row];
        if (level.Name == nullptr || level.Kana == nullptr || level.Mnemonic == 0) return false;
        if (level.HighScoreStem == nullptr || *level.HighScoreStem == 0) return false;
        for (int32_t other = 0; other < row; ++other) {
            if (LevelTable[other].Command == level.Command || std::string_view(LevelTable[other].HighScoreStem) == level.HighScoreStem) return false;
        }
    }
    return true;
}
static_assert(LevelRowsAreWellFormed());

}  // namespace zarn
