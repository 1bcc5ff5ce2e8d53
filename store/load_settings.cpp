#include "store/load_settings.h"

#include <cstdint>

#include "platform/data_files.h"
#include "platform/system_info.h"
#include "store/settings_ops.h"
#include "res/option_table.h"
#include "res/texts.h"
#include "store/store_layout.h"
#include "store/stored_values.h"

namespace zarn {

namespace {

// Adds a slash only where the folder lacks one: "/games" gives "/games/NAME", while "/" gives
// "/NAME" and not "//NAME". An empty folder gives the bare name, not a path at the root.
std::string InDirectory(const std::string& directory, const char* name) {
    if (directory.empty()) return name;
    return directory + (directory.back() == '/' ? "" : "/") + name;
}

// RootKey must come first: the other five are opened beneath its handle.
void OpenKeys(Registry& store, StoreKeys& keys) {
    keys.RootKey = OpenKey(store, store.CurrentUser(), RootKeyPath);
    keys.SystemKey = OpenKey(store, keys.RootKey, SystemKeyPath);
    keys.OptionKey = OpenKey(store, keys.RootKey, OptionKeyPath);
    keys.FilesKey = OpenKey(store, keys.RootKey, FilesKeyPath);
    keys.NotWhiteKey = OpenKey(store, keys.RootKey, NotWhiteKeyPath);
    keys.UseWhiteKey = OpenKey(store, keys.RootKey, UseWhiteKeyPath);
}

void WriteDefault(Registry& store, const StoreKeys& keys, const FilePaths& paths, const StoredValue& value) {
    if (!StoredAsText(value.Kind)) {
        WriteDword(store, keys.*value.Key, value.Name, value.DefaultNumber);
        return;
    }
    WriteString(store, keys.*value.Key, value.Name, value.Kind == StoredKind::Music ? paths.DefaultMidiPath : value.DefaultText);
}

// Every value with its default, whether or not it exists, in the layout's order.
void WriteDefaultLayout(Registry& store, const StoreKeys& keys, const FilePaths& paths) {
    WriteDword(store, keys.SystemKey, VersionValue, LayoutVersion);
    for (const StoredValue& value : StoredValues()) WriteDefault(store, keys, paths, value);
}

// Passes no buffer, so the query asks about the value without fetching it. A query that fails but
// still reports a size counts as present, which is how a value of an unexpected kind is noticed.
bool HasValue(Registry& store, KeyHandle key, const char* name) {
    uint32_t type = 0, size = 0;
    return QueryValue(store, key, name, type, nullptr, size) || size > 0;
}

// Whether any value this program writes is stored, however it reads.
bool HoldsValuesOfOurs(Registry& store, const StoreKeys& keys) {
    for (const StoredValue& value : StoredValues()) {
        if (HasValue(store, keys.*value.Key, value.Name)) return true;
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
    const uint32_t version = ReadDword(store, keys.SystemKey, VersionValue, 0);
    if (version == LayoutVersion) return;
    if (IsOlderLayout(version)) {
        WriteDword(store, keys.SystemKey, VersionValue, LayoutVersion);
        for (const StoredValue& value : StoredValues()) {
            if (value.RenewedAt > version) WriteDefault(store, keys, paths, value);
        }
        return;
    }
    if (version != 0) options.Flags |= SettingsRenewedNotice;
    WriteDefaultLayout(store, keys, paths);
}

// A number that must lie in [low, high]; anything else counts as unreadable.
uint32_t ReadDwordInRange(Registry& store, KeyHandle key, const char* name, uint32_t fallback, uint32_t low, uint32_t high) {
    uint32_t value = ReadDword(store, key, name, fallback);
    // Both bounds are allowed. The comparison is unsigned, so a stored -1 reads as 4294967295 and
    // fails any smaller upper bound.
    if (value >= low && value <= high) return value;
    // The fallback is also stored, so the file agrees with the value in use. With 1 to 9 allowed
    // and a fallback of 3, a stored 12 becomes 3 in both places.
    WriteDword(store, key, name, fallback);
    return fallback;
}

void LoadOption(Registry& store, KeyHandle key, OptionSet& options, GameSettings& game, const OptionRow& option) {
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

// The parts the stored values are read into.
struct LoadedParts {
    FramePlace& Place;
    OptionSet& Options;
    GameSettings& Game;
    FilePaths& Paths;
    HighScoreTables& Scores;
};

void LoadValue(Registry& store, KeyHandle key, const StoredValue& value, LoadedParts parts) {
    switch (value.Kind) {
        case StoredKind::PositionX:
            parts.Place.PositionX = static_cast<int32_t>(ReadDword(store, key, value.Name, value.DefaultNumber));
            return;
        case StoredKind::PositionY:
            parts.Place.PositionY = static_cast<int32_t>(ReadDword(store, key, value.Name, value.DefaultNumber));
            return;
        case StoredKind::Option:
            LoadOption(store, key, parts.Options, parts.Game, *value.Option);
            return;
        case StoredKind::TileSheet:
            if (!parts.Paths.CommandTail.empty()) {
                // A tail too long for a path buffer is refused rather than cut: a cut path
                // could name another file. The loader then fails on it and asks for a pattern.
                const std::string& tail = parts.Paths.CommandTail;
                parts.Paths.TileSheetPath = tail.size() < PathBufferSize ? tail : std::string();
            } else {
                parts.Paths.TileSheetPath = ReadString(store, key, value.Name, value.DefaultText);
            }
            return;
        case StoredKind::Effect:
            parts.Paths.WavePath[value.Effect] = ReadString(store, key, value.Name, value.DefaultText);
            return;
        case StoredKind::Music:
            parts.Paths.MusicPath = ReadString(store, key, value.Name, parts.Paths.DefaultMidiPath);
            return;
        case StoredKind::HighScore:
            parts.Scores.HighScores[value.Table][value.Level][value.Place] = ReadDword(store, key, value.Name, value.DefaultNumber);
            return;
    }
}

}  // namespace

// The length test is strict: a path of exactly PathBufferSize characters already falls back to the
// bare name.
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
    const LoadedParts parts = {session.Place, session.Options, session.Game, session.Paths, session.Scores};
    for (const StoredValue& value : StoredValues()) LoadValue(store, session.Keys.*value.Key, value, parts);
    TakeLevelFigures(session.Game);
    session.Options.BaseTitle = BaseTitleFor(session.Options);
    session.Scores.HighlightPlace = -1;
    session.Game.Seed = session.Os.SystemInfo->TickCount();
    session.Effects.LastEffect.reset();
}

}  // namespace zarn
