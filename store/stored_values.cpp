/*
 * Flattens the option table, the cues and the level table's score names into one vector on first
 * use and hands out a span over it; rows point into those tables, so they must live as long as the
 * list.
 */
#include "store/stored_values.h"

#include <vector>

#include "session/effect_table.h"
#include "store/store_layout.h"

namespace zarn {

namespace {

std::vector<StoredValue> BuildStoredValues() {
    std::vector<StoredValue> values = {
        {.Key = &StoreKeys::SystemKey, .Name = PositionXValue, .Kind = StoredKind::PositionX},
        {.Key = &StoreKeys::SystemKey, .Name = PositionYValue, .Kind = StoredKind::PositionY},
    };
    // Taken by reference so that `.Option` points at the table's own row; a loop copy would leave
    // it dangling.
    for (const OptionRow& option : OptionTable) {
        values.push_back({.Key = &StoreKeys::OptionKey, .Name = option.ValueName, .Kind = StoredKind::Option,
                          .DefaultNumber = option.Default, .Option = &option});
    }
    values.push_back({.Key = &StoreKeys::FilesKey, .Name = BitmapFileValue, .Kind = StoredKind::TileSheet,
                      .DefaultText = DefaultTileSheet});
    for (Cue cue : Cues) {
        // With 205 here, migrating a file of layout 200 gives the effects their defaults, while
        // one of 205 or 210 keeps its own.
        values.push_back({.Key = &StoreKeys::FilesKey, .Name = EffectOf(cue).ValueName, .Kind = StoredKind::Effect,
                          .DefaultText = EffectOf(cue).DefaultFile, .RenewedAt = SoundFilesLayout, .Effect = cue});
    }
    values.push_back({.Key = &StoreKeys::FilesKey, .Name = MidiFileValue, .Kind = StoredKind::Music,
                      .RenewedAt = SoundFilesLayout});
    for (int32_t level = 0; level < LevelCount; ++level) {
        for (int32_t place = 0; place < PlaceCount; ++place) {
            // Both tables share the name, the key alone tells them apart.
            const char* name = HighScoreName(level, place);
            values.push_back({.Key = &StoreKeys::NotWhiteKey, .Name = name, .Kind = StoredKind::HighScore,
                              .Table = 0, .Level = level, .Place = place});
            values.push_back({.Key = &StoreKeys::UseWhiteKey, .Name = name, .Kind = StoredKind::HighScore,
                              .Table = 1, .Level = level, .Place = place});
        }
    }
    return values;
}

}  // namespace

std::span<const StoredValue> StoredValues() {
    // Nothing changes the vector after this, so spans from earlier calls stay valid.
    static const std::vector<StoredValue> values = BuildStoredValues();
    return values;
}

}  // namespace zarn
