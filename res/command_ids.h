#pragma once
// Command ids of the menus and accelerators. The frame dispatches on these, the menus
// name their items by them, and the settings load checks items by them.
#include <cstdint>

#include "game/game_settings.h"

namespace zarn {

enum : int32_t {
    CmdStart = 1,
    // The level commands are their rows' (LevelTable); these names are for the tests.
    CmdBeginner = LevelTable[0].Command,
    CmdIntermediate = LevelTable[1].Command,
    CmdExpert = LevelTable[2].Command,
    CmdExpand = 5,
    CmdWhiteBlock = 6,
    CmdTopMost = 7,
    CmdMidi = 8,
    CmdWave = 9,
    CmdPattern = 11,
    CmdHighScore = 12,
    CmdExit = 14,
    CmdHowToPlay = 15,
    CmdTips = 16,
    CmdVersion = 19,
};

}  // namespace zarn
