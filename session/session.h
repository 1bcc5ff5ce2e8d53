#pragma once
// The state of one run of the program, as small typed parts that tests build fresh. A
// function takes the parts it reads; only the composition root (the frame, the field's
// controller) and the event entry points hold the whole Session. It sits above the
// service interfaces and the rules, below everything that uses both.
#include <cstdint>
#include <optional>
#include <string>

#include "game/game_settings.h"
#include "platform/bitmap.h"
#include "platform/registry.h"
#include "game/cue.h"
#include "session/music_state.h"

namespace zarn {

class Registry;
class Menus;
class MessageBoxes;
class Dialogs;
class FileDialogs;
class SystemInfo;
class Timers;
class WindowServices;
class WavePlayer;
class MusicDevice;
class Terminal;

// Bits of OptionSet::Flags, the flag word.
enum : uint32_t {
    SettingsRenewedNotice = 0x0001,
    WaveUsable = 0x0004,
    MidiUsable = 0x0008,
    WaveSound = 0x0010,
    MidiSound = 0x0020,
    WhiteBlock = 0x0100,
    Expand = 0x0200,
    ExpandFits = 0x0400,
    TopMost = 0x0800,
    LayoutPending = 0x1000,
};

// The smallest cell edge a stored ExpandSize may give: below it the settings load takes
// the stored value as unreadable, since a cell of no size would hide the field. Any
// larger value is used as stored; one too large for the screen fails the fit test.
inline constexpr int32_t MinExpandSize = 1;

// The cell edge without the expanded view.
inline constexpr int32_t NormalCellSize = 32;

// The field before the settings are read: Beginner's rows at the normal cell, walls
// included. The desktop gives the frame this size until the first layout.
inline constexpr int32_t StartFieldWidth = 6 * NormalCellSize;
inline constexpr int32_t StartFieldHeight = (LevelRules[0].RowCount + 2) * NormalCellSize;

// A path the program keeps has at most 255 bytes (the size counts the zero the settings
// file stores after it). A longer one is refused, never cut, as a cut path could name
// another file; a longer stored one gives way to its default.
inline constexpr size_t PathBufferSize = 256;

// The platform services, owned by the entry point (or a test) and never null in a
// running program.
struct Services {
    // Each is named after its type, which the name hides inside this struct: hence zarn::.
    zarn::Registry* Registry = nullptr;
    zarn::Menus* Menus = nullptr;
    zarn::MessageBoxes* MessageBoxes = nullptr;
    zarn::Dialogs* Dialogs = nullptr;
    zarn::FileDialogs* FileDialogs = nullptr;
    zarn::SystemInfo* SystemInfo = nullptr;
    zarn::Timers* Timers = nullptr;
    zarn::WindowServices* WindowServices = nullptr;
    zarn::WavePlayer* WavePlayer = nullptr;
    zarn::MusicDevice* MusicDevice = nullptr;
    zarn::Terminal* Terminal = nullptr;  // none: nothing is written
};

struct StoreKeys {
    KeyHandle RootKey;
    KeyHandle SystemKey;
    KeyHandle OptionKey;
    KeyHandle FilesKey;
    KeyHandle NotWhiteKey;
    KeyHandle UseWhiteKey;
};

// The flag word and the values the option commands change beside it.
struct OptionSet {
    uint32_t Flags = 0;
    int32_t ExpandSize = 64;
    std::string BaseTitle;  // "ZarnGame" or "ZarnGame!"
};

// What the drawing reads: the cell edge and the tile sheet.
struct FieldLook {
    int32_t CellSize = NormalCellSize;
    std::optional<Bitmap> TileSheet;  // none before the first successful load
};

// Where the frame stands, and the menu bar its layout adds to the field.
struct FramePlace {
    int32_t MenuBarHeight = 0;
    int32_t PositionX = 0;
    int32_t PositionY = 0;
};

struct FilePaths {
    std::string CommandTail;     // the text after the program name, kept as given
    std::string DataDirectory;   // where the shipped files are, for relative names
    std::string TileSheetPath;   // the pattern file tried last
    PerCue<std::string> WavePath;
    std::string MusicPath;
    std::string DefaultMidiPath;
};

// Each level keeps a high-score table of PlaceCount places.
inline constexpr int32_t PlaceCount = 5;

struct HighScoreTables {
    uint32_t HighScores[2][LevelCount][PlaceCount] = {};  // [with white blocks][level][place]
    int32_t HighlightPlace = -1;
    uint32_t LastScore = 0;
};

// What the effect rule remembers between cues.
struct EffectState {
    std::optional<Cue> LastEffect;  // none before the first effect of a run
};

struct Session {
    Services Os;
    OptionSet Options;
    GameSettings Game;  // Seed, Level, RowCount, InitialColourCount
    StoreKeys Keys;
    FieldLook Look;
    FramePlace Place;
    FilePaths Paths;
    HighScoreTables Scores;
    EffectState Effects;
    MusicState Music;
};

inline bool HasFlag(const OptionSet& options, uint32_t bit) { return (options.Flags & bit) != 0; }

}  // namespace zarn
