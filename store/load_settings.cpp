#include "store/load_settings.h"

#include <cstdint>

#include "platform/data_files.h"
#include "platform/system_info.h"
#include "store/settings_ops.h"
#include "session/effect_table.h"
#include "res/option_table.h"
#include "res/texts.h"
#include "store/store_layout.h"

namespace zarn {

namespace {

std::string InDirectory(const std::string& directory, const char* name) {
    if (directory.empty()) return name;
    return directory + (directory.back() == '/' ? "" : "/") + name;
}

void OpenKeys(Registry& store, StoreKeys& keys) {
    keys.RootKey = OpenKey(store, store.CurrentUser(), RootKeyPath);
    keys.SystemKey = OpenKey(store, keys.RootKey, SystemKeyPath);
    keys.OptionKey = OpenKey(store, keys.RootKey, OptionKeyPath);
    keys.FilesKey = OpenKey(store, keys.RootKey, FilesKeyPath);
    keys.NotWhiteKey = OpenKey(store, keys.RootKey, NotWhiteKeyPath);
    keys.UseWhiteKey = OpenKey(store, keys.RootKey, UseWhiteKeyPath);
}

// Every value with its default, whether or not it exists, in the layout's order.
void WriteDefaultLayout(Registry& store, const StoreKeys& keys, const FilePaths& paths) {
    WriteDword(store, keys.SystemKey, VersionValue, LayoutVersion);
    WriteDword(store, keys.SystemKey, PositionXValue, 0);
    WriteDword(store, keys.SystemKey, PositionYValue, 0);
    for (const OptionRow& option : OptionTable) WriteDword(store, keys.OptionKey, option.ValueName, option.Default);
    WriteString(store, keys.FilesKey, BitmapFileValue, DefaultTileSheet);
    for (const EffectRow& wave : EffectTable) WriteString(store, keys.FilesKey, wave.ValueName, wave.DefaultFile);
    WriteString(store, keys.FilesKey, MidiFileValue, paths.DefaultMidiPath);
    for (int level = 0; level < LevelCount; ++level) {
        for (int place = 0; place < PlaceCount; ++place) {
            WriteDword(store, keys.NotWhiteKey, HighScoreName(level, place), 0);
            WriteDword(store, keys.UseWhiteKey, HighScoreName(level, place), 0);
        }
    }
}

bool HasValue(Registry& store, KeyHandle key, const char* name) {
    uint32_t type = 0, size = 0;
    return QueryValue(store, key, name, type, nullptr, size) || size > 0;
}

// Whether any value this program writes is stored, however it reads.
bool HoldsValuesOfOurs(Registry& store, const StoreKeys& keys) {
    if (HasValue(store, keys.SystemKey, PositionXValue) || HasValue(store, keys.SystemKey, PositionYValue)) return true;
    for (const OptionRow& option : OptionTable) {
        if (HasValue(store, keys.OptionKey, option.ValueName)) return true;
    }
    if (HasValue(store, keys.FilesKey, BitmapFileValue) || HasValue(store, keys.FilesKey, MidiFileValue)) return true;
    for (const EffectRow& wave : EffectTable) {
        if (HasValue(store, keys.FilesKey, wave.ValueName)) return true;
    }
    for (int level = 0; level < LevelCount; ++level) {
        for (int place = 0; place < PlaceCount; ++place) {
            const char* name = HighScoreName(level, place);
            if (HasValue(store, keys.NotWhiteKey, name) || HasValue(store, keys.UseWhiteKey, name)) return true;
        }
    }
    return false;
}

void MigrateLayout(Registry& store, const StoreKeys& keys, const FilePaths& paths, OptionSet& options) {
    // A Version that does not read beside values that do is a damaged file (cut short,
    // edited by hand), not a first run: the reads that follow keep every value that
    // reads and give the rest their defaults, and no default layout is written.
    unsigned char bytes[4];
    uint32_t type = 0, size = sizeof bytes;
    if (!QueryValue(store, keys.SystemKey, VersionValue, type, bytes, size) && HoldsValuesOfOurs(store, keys)) {
        WriteDword(store, keys.SystemKey, VersionValue, LayoutVersion);
        return;
    }
    uint32_t version = ReadDword(store, keys.SystemKey, VersionValue, 0);
    if (version == 200) {
        WriteDword(store, keys.SystemKey, VersionValue, LayoutVersion);
        for (const EffectRow& wave : EffectTable) WriteString(store, keys.FilesKey, wave.ValueName, wave.DefaultFile);
        WriteString(store, keys.FilesKey, MidiFileValue, paths.DefaultMidiPath);
        version = LayoutVersion;
    }
    if (version == 205 || version == 210 || version == 211) {
        WriteDword(store, keys.SystemKey, VersionValue, LayoutVersion);
        version = LayoutVersion;
    }
    if (version != LayoutVersion) {
        if (version != 0) options.Flags |= SettingsRenewedNotice;
        WriteDefaultLayout(store, keys, paths);
    }
}

// A number that must lie in [low, high]; anything else counts as unreadable.
uint32_t ReadDwordInRange(Registry& store, KeyHandle key, const char* name, uint32_t fallback, uint32_t low, uint32_t high) {
    uint32_t value = ReadDword(store, key, name, fallback);
    if (value >= low && value <= high) return value;
    WriteDword(store, key, name, fallback);
    return fallback;
}

void LoadOption(Registry& store, const StoreKeys& keys, OptionSet& options, GameSettings& game, const OptionRow& option) {
    KeyHandle key = keys.OptionKey;
    switch (option.Rule) {
        case ReadRule::NonZero:
            if (ReadDword(store, key, option.ValueName, option.Default) != 0) options.Flags |= option.Bit;
            return;
        case ReadRule::One:
            if (ReadDword(store, key, option.ValueName, option.Default) == 1) options.Flags |= option.Bit;
            return;
        case ReadRule::InRange:
            *NumberKept(option.Number, options, game) =
                static_cast<int32_t>(ReadDwordInRange(store, key, option.ValueName, option.Default, option.Low, option.High));
            return;
    }
}

void LoadOptions(Registry& store, const StoreKeys& keys, OptionSet& options, GameSettings& game) {
    for (const OptionRow& option : OptionTable) LoadOption(store, keys, options, game, option);
    TakeLevelFigures(game);
    options.BaseTitle = BaseTitleFor(options);
}

void LoadPaths(Registry& store, const StoreKeys& keys, FilePaths& paths) {
    KeyHandle files = keys.FilesKey;
    if (!paths.CommandTail.empty()) {
        // A tail too long for a path buffer is refused rather than cut: a cut path could
        // name another file. The loader then fails on it and asks for a pattern.
        paths.TileSheetPath = paths.CommandTail.size() < PathBufferSize ? paths.CommandTail : std::string();
    } else {
        paths.TileSheetPath = ReadString(store, files, BitmapFileValue, DefaultTileSheet);
    }
    for (const EffectRow& effect : EffectTable) {
        paths.WavePath[effect.Cue] = ReadString(store, files, effect.ValueName, effect.DefaultFile);
    }
    paths.MusicPath = ReadString(store, files, MidiFileValue, paths.DefaultMidiPath);
}

void LoadHighScores(Registry& store, const StoreKeys& keys, HighScoreTables& scores) {
    for (int level = 0; level < LevelCount; ++level) {
        for (int place = 0; place < PlaceCount; ++place) {
            const char* name = HighScoreName(level, place);
            scores.HighScores[0][level][place] = ReadDword(store, keys.NotWhiteKey, name, 0);
            scores.HighScores[1][level][place] = ReadDword(store, keys.UseWhiteKey, name, 0);
        }
    }
}

}  // namespace

std::string BuildDefaultMidiPath(const std::string& currentDirectory) {
    std::string path = InDirectory(currentDirectory, MidiFileName);
    return IsRegularFile(path) && path.size() < PathBufferSize ? path : std::string(MidiFileName);
}

void LoadSettings(Session& session) {
    Registry& store = *session.Os.Registry;
    // A first start fills in every value, a migration several, a damaged file its
    // defaults: each in one replacement of the file before the first frame.
    WriteBatch batch(store);
    session.Options.Flags = 0;
    OpenKeys(store, session.Keys);
    session.Paths.DefaultMidiPath = BuildDefaultMidiPath(session.Os.SystemInfo->CurrentDirectory());
    MigrateLayout(store, session.Keys, session.Paths, session.Options);
    session.Place.MenuBarHeight = session.Os.SystemInfo->MenuBarHeight();
    session.Place.PositionX = static_cast<int32_t>(ReadDword(store, session.Keys.SystemKey, PositionXValue, 0));
    session.Place.PositionY = static_cast<int32_t>(ReadDword(store, session.Keys.SystemKey, PositionYValue, 0));
    LoadOptions(store, session.Keys, session.Options, session.Game);
    LoadPaths(store, session.Keys, session.Paths);
    LoadHighScores(store, session.Keys, session.Scores);
    session.Scores.HighlightPlace = -1;
    session.Game.Seed = session.Os.SystemInfo->TickCount();
    session.Effects.LastEffect = -1;
}

}  // namespace zarn
