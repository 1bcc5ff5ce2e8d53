#include "store/load_settings.h"

#include <cstdint>

#include "platform/data_files.h"
#include "platform/system_info.h"
#include "store/settings_ops.h"
#include "state/effect_table.h"
#include "state/option_table.h"
#include "store/store_layout.h"

namespace zarn {

namespace {

std::string InDirectory(const std::string& directory, const char* name) {
    if (directory.empty()) return name;
    return directory + (directory.back() == '/' ? "" : "/") + name;
}

void OpenKeys(App& app) {
    Registry& store = *app.Os.Registry;
    StoreKeys& keys = app.Keys;
    keys.RootKey = OpenKey(store, store.CurrentUser(), RootKeyPath);
    keys.SystemKey = OpenKey(store, keys.RootKey, SystemKeyPath);
    keys.OptionKey = OpenKey(store, keys.RootKey, OptionKeyPath);
    keys.FilesKey = OpenKey(store, keys.RootKey, FilesKeyPath);
    keys.NotWhiteKey = OpenKey(store, keys.RootKey, NotWhiteKeyPath);
    keys.UseWhiteKey = OpenKey(store, keys.RootKey, UseWhiteKeyPath);
}

// Every value with its default, whether or not it exists, in the layout's order.
void WriteDefaultLayout(App& app) {
    Registry& store = *app.Os.Registry;
    const StoreKeys& keys = app.Keys;
    WriteDword(store, keys.SystemKey, "Version", LayoutVersion);
    WriteDword(store, keys.SystemKey, "PositionX", 0);
    WriteDword(store, keys.SystemKey, "PositionY", 0);
    for (const OptionRow& option : OptionTable) WriteDword(store, keys.OptionKey, option.ValueName, option.Default);
    WriteString(store, keys.FilesKey, "BitmapFile1", DefaultTileSheet);
    for (const EffectRow& wave : EffectTable) WriteString(store, keys.FilesKey, wave.ValueName, wave.DefaultFile);
    WriteString(store, keys.FilesKey, "MidiFile1", app.DefaultMidiPath);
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
bool HoldsValuesOfOurs(App& app) {
    Registry& store = *app.Os.Registry;
    const StoreKeys& keys = app.Keys;
    if (HasValue(store, keys.SystemKey, "PositionX") || HasValue(store, keys.SystemKey, "PositionY")) return true;
    for (const OptionRow& option : OptionTable) {
        if (HasValue(store, keys.OptionKey, option.ValueName)) return true;
    }
    if (HasValue(store, keys.FilesKey, "BitmapFile1") || HasValue(store, keys.FilesKey, "MidiFile1")) return true;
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

void MigrateLayout(App& app) {
    Registry& store = *app.Os.Registry;
    const StoreKeys& keys = app.Keys;
    // A Version that does not read beside values that do is a damaged file (cut short,
    // edited by hand), not a first run: the reads that follow keep every value that
    // reads and give the rest their defaults, and no default layout is written.
    unsigned char bytes[4];
    uint32_t type = 0, size = sizeof bytes;
    if (!QueryValue(store, keys.SystemKey, "Version", type, bytes, size) && HoldsValuesOfOurs(app)) {
        WriteDword(store, keys.SystemKey, "Version", LayoutVersion);
        return;
    }
    uint32_t version = ReadDword(store, keys.SystemKey, "Version", 0);
    if (version == 200) {
        WriteDword(store, keys.SystemKey, "Version", LayoutVersion);
        for (const EffectRow& wave : EffectTable) WriteString(store, keys.FilesKey, wave.ValueName, wave.DefaultFile);
        WriteString(store, keys.FilesKey, "MidiFile1", app.DefaultMidiPath);
        version = LayoutVersion;
    }
    if (version == 205 || version == 210 || version == 211) {
        WriteDword(store, keys.SystemKey, "Version", LayoutVersion);
        version = LayoutVersion;
    }
    if (version != LayoutVersion) {
        if (version != 0) app.Flags |= SettingsRenewedNotice;
        WriteDefaultLayout(app);
    }
}

// A number that must lie in [low, high]; anything else counts as unreadable.
uint32_t ReadDwordInRange(App& app, KeyHandle key, const char* name, uint32_t fallback, uint32_t low, uint32_t high) {
    uint32_t value = ReadDword(*app.Os.Registry, key, name, fallback);
    if (value >= low && value <= high) return value;
    WriteDword(*app.Os.Registry, key, name, fallback);
    return fallback;
}

void LoadOption(App& app, const OptionRow& option) {
    KeyHandle key = app.Keys.OptionKey;
    switch (option.Rule) {
        case ReadRule::NonZero:
            if (ReadDword(*app.Os.Registry, key, option.ValueName, option.Default) != 0) app.Flags |= option.Bit;
            return;
        case ReadRule::One:
            if (ReadDword(*app.Os.Registry, key, option.ValueName, option.Default) == 1) app.Flags |= option.Bit;
            return;
        case ReadRule::InRange:
            option.Number(app) = static_cast<int32_t>(ReadDwordInRange(app, key, option.ValueName, option.Default,
                                                                       option.Low, option.High));
            return;
    }
}

void LoadOptions(App& app) {
    for (const OptionRow& option : OptionTable) LoadOption(app, option);
    TakeLevelFigures(app.Game);
    app.BaseTitle = BaseTitleFor(app);
}

void LoadPaths(App& app) {
    Registry& store = *app.Os.Registry;
    KeyHandle files = app.Keys.FilesKey;
    if (!app.CommandTail.empty()) {
        // A tail too long for a path buffer is refused rather than cut: a cut path could
        // name another file. The loader then fails on it and asks for a pattern.
        app.TileSheetPath = app.CommandTail.size() < PathBufferSize ? app.CommandTail : std::string();
    } else {
        app.TileSheetPath = ReadString(store, files, "BitmapFile1", DefaultTileSheet);
    }
    for (const EffectRow& effect : EffectTable) {
        app.WavePath[effect.Cue] = ReadString(store, files, effect.ValueName, effect.DefaultFile);
    }
    app.MusicPath = ReadString(store, files, "MidiFile1", app.DefaultMidiPath);
}

void LoadHighScores(App& app) {
    Registry& store = *app.Os.Registry;
    for (int level = 0; level < LevelCount; ++level) {
        for (int place = 0; place < PlaceCount; ++place) {
            const char* name = HighScoreName(level, place);
            app.HighScores[0][level][place] = ReadDword(store, app.Keys.NotWhiteKey, name, 0);
            app.HighScores[1][level][place] = ReadDword(store, app.Keys.UseWhiteKey, name, 0);
        }
    }
}

}  // namespace

std::string BuildDefaultMidiPath(const std::string& currentDirectory) {
    std::string path = InDirectory(currentDirectory, MidiFileName);
    return IsRegularFile(path) && path.size() < PathBufferSize ? path : std::string(MidiFileName);
}

void LoadSettings(App& app) {
    app.Flags = 0;
    OpenKeys(app);
    app.DefaultMidiPath = BuildDefaultMidiPath(app.Os.SystemInfo->CurrentDirectory());
    MigrateLayout(app);
    app.MenuBarHeight = app.Os.SystemInfo->MenuBarHeight();
    Registry& store = *app.Os.Registry;
    app.PositionX = static_cast<int32_t>(ReadDword(store, app.Keys.SystemKey, "PositionX", 0));
    app.PositionY = static_cast<int32_t>(ReadDword(store, app.Keys.SystemKey, "PositionY", 0));
    LoadOptions(app);
    LoadPaths(app);
    LoadHighScores(app);
    app.HighlightPlace = -1;
    app.Game.Seed = app.Os.SystemInfo->TickCount();
    app.LastEffect = -1;
}

}  // namespace zarn
