#pragma once
// Command ids of the menus and accelerators. The frame dispatches on these, the menus
// name their items by them, and the settings load checks items by them.
#include <cstdint>

namespace zarn {

enum : int32_t {
    CmdStart = 1,
    CmdBeginner = 2,      // the level commands are CmdBeginner + Level
    CmdIntermediate = 3,
    CmdExpert = 4,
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
