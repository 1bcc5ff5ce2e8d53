#pragma once
// The stored options, one row each, in the order a fresh layout writes them. The store
// reads, defaults and checks them by these rows; the commands flip and store them and
// the menu marks are drawn from them. It sits in state/, beside the flag word the rows
// name, so that the store and the commands both read it and neither reads the other.
#include <cstdint>

#include "res/command_ids.h"
#include "session/session.h"

namespace zarn {

// How a stored number turns into the setting.
enum class ReadRule : uint8_t {
    NonZero,  // a flag bit, on for any number but 0
    One,      // a flag bit, on for exactly 1
    InRange,  // a number in [Low, High]; anything else is unreadable and rewritten
};

inline int32_t& ExpandSizeOf(Session& session) { return session.Options.ExpandSize; }
inline int32_t& LevelOf(Session& session) { return session.Game.Level; }

struct OptionRow {
    const char* ValueName;
    uint32_t Default;
    ReadRule Rule;
    uint32_t Bit = 0;                       // the flag of a NonZero or One row
    int32_t& (*Number)(Session&) = nullptr;     // the setting of an InRange row
    uint32_t Low = 0, High = 0;             // the bounds of an InRange row
    int32_t Command = 0;                    // the menu item that flips the flag; 0: none
    uint32_t UsableBit = 0;                 // 0: always usable
    bool InPopup = false;                   // the right-click menu has no sound items
};

inline constexpr OptionRow OptionTable[] = {
    {.ValueName = "Expand", .Default = 0, .Rule = ReadRule::NonZero, .Bit = Expand, .Command = CmdExpand,
     .UsableBit = ExpandFits, .InPopup = true},
    // Read as signed: a "negative" size is below the smallest cell too.
    {.ValueName = "ExpandSize", .Default = 64, .Rule = ReadRule::InRange, .Number = ExpandSizeOf,
     .Low = static_cast<uint32_t>(MinExpandSize), .High = static_cast<uint32_t>(INT32_MAX)},
    {.ValueName = "TopMost", .Default = 0, .Rule = ReadRule::One, .Bit = TopMost, .Command = CmdTopMost,
     .InPopup = true},
    // A level past the table would index nothing.
    {.ValueName = "Level", .Default = 0, .Rule = ReadRule::InRange, .Number = LevelOf, .Low = 0,
     .High = LevelCount - 1},
    {.ValueName = "WhiteBlock", .Default = 1, .Rule = ReadRule::One, .Bit = WhiteBlock, .Command = CmdWhiteBlock,
     .InPopup = true},
    {.ValueName = "WaveSound", .Default = 1, .Rule = ReadRule::One, .Bit = WaveSound, .Command = CmdWave,
     .UsableBit = WaveUsable},
    {.ValueName = "MidiSound", .Default = 1, .Rule = ReadRule::One, .Bit = MidiSound, .Command = CmdMidi,
     .UsableBit = MidiUsable},
};

// A flag row names one bit of its own and no number; a number row names no bit or command.
constexpr bool RowsAreWellFormed() {
    uint32_t bits = 0;
    for (const OptionRow& row : OptionTable) {
        const bool flag = row.Rule != ReadRule::InRange;
        if (flag && (row.Number || row.Bit == 0 || (row.Bit & (row.Bit - 1)) != 0 || (bits & row.Bit) != 0)) return false;
        if (!flag && (!row.Number || row.Bit != 0 || row.Command != 0 || row.Low > row.High)) return false;
        bits |= row.Bit;
    }
    return true;
}
static_assert(RowsAreWellFormed());

// The row that keeps `number`, or that `command` flips; nullptr for none.
inline constexpr const OptionRow* OptionKeeping(int32_t& (*number)(Session&)) {
    for (const OptionRow& row : OptionTable) {
        if (row.Number == number) return &row;
    }
    return nullptr;
}
inline constexpr const OptionRow* OptionFlippedBy(int32_t command) {
    for (const OptionRow& row : OptionTable) {
        if (command != 0 && row.Command == command) return &row;
    }
    return nullptr;
}

}  // namespace zarn
