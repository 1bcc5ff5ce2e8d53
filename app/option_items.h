#pragma once
// The five on/off options, each once: the command that flips it, its bit of the flag
// word, the bit that says it can be used, where its item stands and the stored value.
// The commands flip and store by this table; the menu marks are drawn from it.
#include <cstdint>

#include "res/command_ids.h"
#include "state/app.h"

namespace zarn {

struct OptionItem {
    int32_t Command;
    uint32_t Bit;
    uint32_t UsableBit;  // 0: always usable
    bool InPopup;        // the right-click menu has no sound items
    const char* ValueName;
};

inline constexpr OptionItem OptionItems[] = {
    {CmdExpand, Expand, ExpandFits, true, "Expand"},
    {CmdWhiteBlock, WhiteBlock, 0, true, "WhiteBlock"},
    {CmdTopMost, TopMost, 0, true, "TopMost"},
    {CmdMidi, MidiSound, MidiUsable, false, "MidiSound"},
    {CmdWave, WaveSound, WaveUsable, false, "WaveSound"},
};

}  // namespace zarn
