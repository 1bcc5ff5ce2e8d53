#pragma once
// Every value of the stored layout but its version, in the order a first start writes
// them: the frame's place, the options (res/option_table.h), the pattern, the effects
// (session/effect_table.h), the music and both high-score tables (the level table's
// stems). The default layout, the test for a file that holds values of ours, the
// migration and the settings load all walk this one list.
#include <cstdint>
#include <span>

#include "game/cue.h"
#include "res/option_table.h"
#include "session/session.h"

namespace zarn {

// Where the load puts a value it has read.
enum class StoredKind : uint8_t {
    PositionX,  // FramePlace::PositionX
    PositionY,  // FramePlace::PositionY
    Option,     // the setting its option row names: a flag bit or a number
    TileSheet,  // FilePaths::TileSheetPath, unless the command tail names the pattern
    Effect,     // FilePaths::WavePath of its cue
    Music,      // FilePaths::MusicPath
    HighScore,  // one place of one level of one high-score table
};

// A pattern, an effect and the music are stored as text; the rest as numbers.
inline constexpr bool StoredAsText(StoredKind kind) {
    return kind == StoredKind::TileSheet || kind == StoredKind::Effect || kind == StoredKind::Music;
}

struct StoredValue {
    KeyHandle StoreKeys::*Key;
    const char* Name;
    StoredKind Kind;
    uint32_t DefaultNumber = 0;
    const char* DefaultText = nullptr;  // the music has none here: its default is the run's DefaultMidiPath
    // The layout that gave the value the meaning it has; a file of an older layout gets
    // the default in its migration.
    uint32_t RenewedAt = 0;
    const OptionRow* Option = nullptr;  // an Option's row
    Cue Effect = Cue::Start;            // an Effect's cue
    int32_t Table = 0, Level = 0, Place = 0;  // a HighScore's: Table 1 with white blocks
};

std::span<const StoredValue> StoredValues();

}  // namespace zarn
