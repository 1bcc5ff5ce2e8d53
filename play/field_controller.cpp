// The controller's life: creation with the start-up pattern loop, paint, the quit
// question, its commands, dropped patterns, the game cleared after a level change.
#include "play/field_controller.h"

#include <cstring>

#include "platform/message_boxes.h"
#include "platform/windows.h"
#include "play/pattern_file.h"
#include "play/pattern_path.h"
#include "res/texts.h"
#include "sound/music.h"
#include "store/settings_ops.h"
#include "store/store_layout.h"
#include "view/field_drawing.h"

namespace zarn {

namespace {

// Stored by the path that finds it again, which is not always the one typed or picked:
// the next start may be from another folder, or from an install that has moved.
void StorePatternPath(Registry& store, const StoreKeys& keys, FilePaths& paths) {
    paths.TileSheetPath = RememberedPatternPath(paths.TileSheetPath, paths.DataDirectory);
    WriteString(store, keys.FilesKey, BitmapFileValue, paths.TileSheetPath);
}

int32_t Tell(MessageBoxes& boxes, const OptionSet& options, std::string_view text, uint32_t style) {
    return boxes.Show(Owner::Field, text, options.BaseTitle, style);
}

// The start-up loop: ask once, then offer the dialog until a pattern loads or the user gives up.
bool ChooseStartupPattern(Session& session) {
    Tell(*session.Os.MessageBoxes, session.Options, texts::pattern::StartupChoose, MbOk);
    while (ChooseTileSheet(*session.Os.FileDialogs, session.Paths, texts::pattern::ChooseTitle)) {
        if (LoadTileSheet(session.Os, session.Paths, session.Options, session.Look)) {
            StorePatternPath(*session.Os.Registry, session.Keys, session.Paths);
            return true;
        }
    }
    return false;
}

// Steps shared by the pattern command and a drop, once TileSheetPath names the file.
void LoadChangedPattern(FieldController& field) {
    Session& session = field.TheSession;
    if (LoadTileSheet(session.Os, session.Paths, session.Options, session.Look)) {
        session.Os.WindowServices->InvalidateField();
        StorePatternPath(*session.Os.Registry, session.Keys, session.Paths);
    } else {
        Tell(*session.Os.MessageBoxes, session.Options, texts::pattern::CannotChange, MbOk);
    }
}

void MusicSwitched(FieldController& field) {
    Session& session = field.TheSession;
    if (!GameInProgress(*field.Record)) return;
    if (HasFlag(session.Options, MidiSound)) {
        StartMusic(*session.Os.MusicDevice, session.Options, session.Music);
        PauseMusic(*session.Os.MusicDevice, session.Music, false);
    } else {
        StopMusic(*session.Os.MusicDevice, session.Music);
    }
}

}  // namespace

bool FieldCreate(FieldController& field) {
    Session& session = field.TheSession;
    field.Record = std::make_unique<FieldRecord>();
    std::memset(field.Record.get(), 0, sizeof(FieldRecord));
    Engine engine = EngineOf(field);
    InitRecord(engine);

    bool ready = false;
    if (LoadTileSheet(session.Os, session.Paths, session.Options, session.Look)) {
        if (!session.Paths.CommandTail.empty()) StorePatternPath(*session.Os.Registry, session.Keys, session.Paths);
        ready = true;
    } else {
        ready = ChooseStartupPattern(session);
    }
    if (ready) {
        field.Record->Flags |= ReadyFlag;
        return true;
    }
    Tell(*session.Os.MessageBoxes, session.Options, texts::pattern::CannotLoadQuit, MbOk | MbIconExclamation);
    // The frame closes itself and this controller with it: touch nothing after this.
    field.SendCloseToFrame();
    return false;
}

void FieldDestroy(FieldController& field) {
    field.TheSession.Look.TileSheet.reset();
    if (!field.Record) return;
    Engine engine = EngineOf(field);
    ReleaseRecord(engine);
    field.Record.reset();
}

void FieldPaint(FieldController& field, Canvas& canvas) {
    if (!field.Record) return;
    DrawWall(canvas, field.TheSession.Look, *field.Record);
    zarn::DrawBoard(canvas, field.TheSession.Look, *field.Record);
}

bool FieldQueryEnd(FieldController& field) {
    if (!field.Record || !GameInProgress(*field.Record)) return true;
    Session& session = field.TheSession;
    return Tell(*session.Os.MessageBoxes, session.Options, texts::field::QuitWhilePlaying,
                MbOkCancel | MbIconExclamation) == IdOk;
}

bool FieldCommand(FieldController& field, Command command) {
    if (!field.Record) return false;
    Engine engine = EngineOf(field);
    switch (command) {
        case Command::Start:
            StartGame(engine);
            return true;
        case Command::Midi:
            MusicSwitched(field);
            return true;
        case Command::Pattern:
            if (ChooseTileSheet(*field.TheSession.Os.FileDialogs, field.TheSession.Paths, texts::pattern::ChangeTitle)) LoadChangedPattern(field);
            return true;
        default:
            return false;
    }
}

void FieldTimer(FieldController& field, uint32_t timerId) {
    if (!field.Record) return;
    Engine engine = EngineOf(field);
    DispatchTimer(engine, timerId);
}

// Only the first file counts. Its name is taken whole: the loader refuses a name too
// long for the path buffer rather than open a cut one, which could name another file.
void FieldDropFiles(FieldController& field, const std::vector<std::string>& paths) {
    if (!field.Record || paths.empty()) return;
    field.TheSession.Paths.TileSheetPath = paths.front();
    LoadChangedPattern(field);
}

void FieldClear(FieldController& field) {
    if (!field.Record) return;
    Engine engine = EngineOf(field);
    ClearRecord(engine);
}

}  // namespace zarn
