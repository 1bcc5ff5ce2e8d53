#pragma once
// The layout of the settings store: key paths, value names, the layout version and the
// defaults that are the same for every run. The options' and the effects' values are
// their tables' (res/option_table.h, session/effect_table.h).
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
