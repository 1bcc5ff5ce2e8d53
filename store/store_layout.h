#pragma once
// The layout of the settings store: key paths, value names, the layout version and the
// defaults that are the same for every run.
#include <cstdint>

#include "game/game_settings.h"

namespace zarn {

inline constexpr char RootKeyPath[] = "Software\\Brenfold\\ZarnGame";
inline constexpr char SystemKeyPath[] = "System";
inline constexpr char OptionKeyPath[] = "Option";
inline constexpr char FilesKeyPath[] = "Files";
inline constexpr char NotWhiteKeyPath[] = "Hiscore\\NotWhite";
inline constexpr char UseWhiteKeyPath[] = "Hiscore\\UseWhite";

inline constexpr uint32_t LayoutVersion = 212;

inline constexpr char DefaultTileSheet[] = "ZARN.BMP";
inline constexpr char MidiFileName[] = "MARDEN.MID";

struct NamedText {
    const char* Name;
    const char* Default;
};
// The four effects' wave files, by effect number.
inline constexpr NamedText WaveFiles[4] = {
    {"WaveFile1", "ZN_START.WAV"},
    {"WaveFile2", "ZN_SLIDE.WAV"},
    {"WaveFile3", "ZN_ERASE.WAV"},
    {"WaveFile4", "ZN_OVER.WAV"},
};

struct NamedNumber {
    const char* Name;
    uint32_t Default;
};
// The options in the order the full reset writes them.
inline constexpr NamedNumber OptionDefaults[7] = {
    {"Expand", 0}, {"ExpandSize", 64}, {"TopMost", 0}, {"Level", 0},
    {"WhiteBlock", 1}, {"WaveSound", 1}, {"MidiSound", 1},
};

// High-score value names, indexed by level × PlaceCount + place; both tables use them.
inline constexpr const char* HighScoreNames[LevelCount * PlaceCount] = {
    "Begin1", "Begin2", "Begin3", "Begin4", "Begin5",
    "Middle1", "Middle2", "Middle3", "Middle4", "Middle5",
    "Expert1", "Expert2", "Expert3", "Expert4", "Expert5",
};
inline const char* HighScoreName(int level, int place) { return HighScoreNames[level * PlaceCount + place]; }

}  // namespace zarn
