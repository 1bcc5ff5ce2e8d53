#pragma once
// The stored options, one row each, in the order a fresh layout writes them. The store
// reads, defaults and checks them by these rows; the commands flip and store them; the
// menus build their items from them and the menu marks are drawn from them. It sits in
// res/, with the menus and the command ids, above the flag word the rows name, so that
// the store, the menus and the commands all read it and none reads another.
#include <cstdint>
#include <optional>

#include "res/command_ids.h"
#include "session/session.h"

namespace zarn {

// How a stored number turns into the setting.
enum class ReadRule : uint8_t {
    NonZero,  // a flag bit, on for any number but 0
    One,      // a flag bit, on for exactly 1
    InRange,  // a number in [Low, High]; anything else is unreadable and rewritten
};

// The number settings a row may keep. The row only names one; NumberKept finds it in
// the part that holds it, so that reading the table takes no whole Session.
enum class OptionNumber : uint8_t {
    None,        // a flag row
    ExpandSize,  // OptionSet::ExpandSize
    Level,       // GameSettings::Level
};

// Where an option's item stands: each group is one run of items between separators, in
// the オプション submenu and (for the rows that say so) the right-click menu, in the
// groups' order and, within a group, by Place.
enum class OptionGroup : uint8_t {
    None,    // no item: a number row
    Blocks,  // what the game plays with
    View,    // how the window shows it
    Sound,   // the menu bar only
};
inline constexpr OptionGroup OptionGroups[] = {OptionGroup::Blocks, OptionGroup::View, OptionGroup::Sound};

struct OptionItem {
    const char* Label = nullptr;
    char Mnemonic = 0;
    const char* Kana = nullptr;  // the item's reading, as the templates keep it
    OptionGroup Group = OptionGroup::None;
    uint8_t Place = 0;
};

struct OptionRow {
    const char* ValueName;
    uint32_t Default;
    ReadRule Rule;
    uint32_t Bit = 0;                          // the flag of a NonZero or One row
    OptionNumber Number = OptionNumber::None;  // the setting of an InRange row
    uint32_t Low = 0, High = 0;                // the bounds of an InRange row
    std::optional<zarn::Command> Command = {}; // the menu item that flips the flag; none for a number row
    uint32_t UsableBit = 0;                    // 0: always usable
    bool InPopup = false;                      // the right-click menu has no sound items
    OptionItem Item = {};                      // the menu item of a flag row
};

inline constexpr OptionRow OptionTable[] = {
    {.ValueName = "Expand", .Default = 0, .Rule = ReadRule::NonZero, .Bit = Expand, .Command = Command::Expand,
     .UsableBit = ExpandFits, .InPopup = true, .Item = {"拡大して表示", 'Z', "ｶ", OptionGroup::View, 0}},
    // Read as signed: a "negative" size is below the smallest cell too.
    {.ValueName = "ExpandSize", .Default = 64, .Rule = ReadRule::InRange, .Number = OptionNumber::ExpandSize,
     .Low = static_cast<uint32_t>(MinExpandSize), .High = static_cast<uint32_t>(INT32_MAX)},
    {.ValueName = "TopMost", .Default = 0, .Rule = ReadRule::One, .Bit = TopMost, .Command = Command::TopMost,
     .InPopup = true, .Item = {"常に手前に表示", 'T', "ﾃ", OptionGroup::View, 1}},
    // A level past the table would index nothing.
    {.ValueName = "Level", .Default = 0, .Rule = ReadRule::InRange, .Number = OptionNumber::Level, .Low = 0,
     .High = LevelCount - 1},
    {.ValueName = "WhiteBlock", .Default = 1, .Rule = ReadRule::One, .Bit = WhiteBlock, .Command = Command::WhiteBlock,
     .InPopup = true, .Item = {"白ブロックあり", 'W', "ｼ", OptionGroup::Blocks, 0}},
    {.ValueName = "WaveSound", .Default = 1, .Rule = ReadRule::One, .Bit = WaveSound, .Command = Command::Wave,
     .UsableBit = WaveUsable, .Item = {"効果音", 'S', "ｺ", OptionGroup::Sound, 1}},
    {.ValueName = "MidiSound", .Default = 1, .Rule = ReadRule::One, .Bit = MidiSound, .Command = Command::Midi,
     .UsableBit = MidiUsable, .Item = {"ＢＧＭ", 'M', "ﾋ", OptionGroup::Sound, 0}},
};

// A flag row names one bit of its own and no number; a number row names a setting of its
// own and no bit or command.
constexpr bool RowsAreWellFormed() {
    uint32_t bits = 0, numbers = 0;
    for (const OptionRow& row : OptionTable) {
        const bool flag = row.Rule != ReadRule::InRange;
        const bool number = row.Number != OptionNumber::None;
        if (flag && (number || row.Bit == 0 || (row.Bit & (row.Bit - 1)) != 0 || (bits & row.Bit) != 0)) return false;
        if (!flag && (!number || row.Bit != 0 || row.Command || row.Low > row.High)) return false;
        // A flag row with a command has an item to choose it by; a number row has none.
        if (row.Command.has_value() != (row.Item.Group != OptionGroup::None && row.Item.Label != nullptr)) return false;
        if (row.InPopup && row.Item.Group == OptionGroup::Sound) return false;  // the right-click menu has no sound items
        const uint32_t numberBit = 1u << static_cast<uint32_t>(row.Number);
        if (number && (numbers & numberBit) != 0) return false;
        bits |= row.Bit;
        if (number) numbers |= numberBit;
    }
    return true;
}
static_assert(RowsAreWellFormed());

// The row that keeps `number`, or that `command` flips; nullptr for none.
inline constexpr const OptionRow* OptionKeeping(OptionNumber number) {
    for (const OptionRow& row : OptionTable) {
        if (number != OptionNumber::None && row.Number == number) return &row;
    }
    return nullptr;
}
inline constexpr const OptionRow* OptionFlippedBy(Command command) {
    for (const OptionRow& row : OptionTable) {
        if (row.Command == command) return &row;
    }
    return nullptr;
}

// Where the setting a number row keeps lives; nullptr for a flag row.
inline int32_t* NumberKept(OptionNumber number, OptionSet& options, GameSettings& game) {
    switch (number) {
        case OptionNumber::ExpandSize:
            return &options.ExpandSize;
        case OptionNumber::Level:
            return &game.Level;
        case OptionNumber::None:
            break;
    }
    return nullptr;
}

}  // namespace zarn
