#pragma once
// The layout of the settings store: key paths, value names, the layout version and the
// defaults that are the same for every run. The options' and the effects' values are
// their tables' (res/option_table.h, session/effect_table.h); store/stored_values.h
// lists them all.
#include <array>
#include <cstdint>
#include <string>

#include "res/level_table.h"

namespace zarn {

inline constexpr char RootKeyPath[] = "Software\\Brenfold\\ZarnGame";
inline constexpr char SystemKeyPath[] = "System";
inline constexpr char OptionKeyPath[] = "Option";
inline constexpr char FilesKeyPath[] = "Files";
inline constexpr char NotWhiteKeyPath[] = "Hiscore\\NotWhite";
inline constexpr char UseWhiteKeyPath[] = "Hiscore\\UseWhite";

inline constexpr uint32_t LayoutVersion = 212;

// The older layouts a start brings up to date: each keeps its values, but for those
// renewed after it, which take their defaults (StoredValue::RenewedAt). A file of any
// other Version is reset to the defaults, with a notice.
inline constexpr uint32_t OlderLayouts[] = {200, 205, 210, 211};
// The layout from which the stored sound files are the ones shipped now: an older file
// names others, which its migration puts back to the defaults.
inline constexpr uint32_t SoundFilesLayout = 205;

inline constexpr bool IsOlderLayout(uint32_t version) {
    for (uint32_t older : OlderLayouts) {
        if (older == version) return true;
    }
    return false;
}
static_assert(!IsOlderLayout(LayoutVersion), "the current layout is none of the older ones");

// The values of the System and Files keys that no table holds.
inline constexpr char VersionValue[] = "Version";
inline constexpr char PositionXValue[] = "PositionX";
inline constexpr char PositionYValue[] = "PositionY";
inline constexpr char BitmapFileValue[] = "BitmapFile1";
inline constexpr char MidiFileValue[] = "MidiFile1";

inline constexpr char DefaultTileSheet[] = "ZARN.BMP";
inline constexpr char MidiFileName[] = "MARDEN.MID";

// High-score value names, both tables alike: the level's stem and the place counted
// from 1, as "Middle3".
inline const char* HighScoreName(int level, int place) {
    static_assert(PlaceCount <= 9, "a place is one digit");
    static const auto names = [] {
        std::array<std::string, LevelCount * PlaceCount> all;
        for (int each = 0; each < LevelCount * PlaceCount; ++each) {
            all[each] = LevelTable[each / PlaceCount].HighScoreStem + std::string(1, static_cast<char>('1' + each % PlaceCount));
        }
        return all;
    }();
    return names[level * PlaceCount + place].c_str();
}

}  // namespace zarn
