// The controller's life: creation with the start-up pattern loop, paint, the quit
// question, its commands, dropped patterns, the reset after a level change.
#include "play/field_controller.h"

#include <cstring>

#include "platform/message_boxes.h"
#include "platform/windows.h"
#include "play/pattern_file.h"
#include "play/pattern_path.h"
#include "res/command_ids.h"
#include "sound/music.h"
#include "store/settings_ops.h"
#include "view/field_drawing.h"

namespace zarn {

namespace {

// Stored by where it was found, not as typed or picked: the next start may be from
// another folder, or from an install that has moved.
void StorePatternPath(App& app) {
    app.TileSheetPath = RememberedPatternPath(app.TileSheetPath, app.DataDirectory);
    WriteString(*app.Os.Registry, app.Keys.FilesKey, "BitmapFile1", app.TileSheetPath);
}

int32_t Tell(App& app, std::string_view text, uint32_t style) {
    return app.Os.MessageBoxes->Show(Owner::Field, text, app.BaseTitle, style);
}

// The start-up loop: ask once, then offer the dialog until a pattern loads or the user gives up.
bool ChooseStartupPattern(App& app) {
    Tell(app, "起動時に読み込む模様を選択してください。", MbOk);
    while (ChooseTileSheet(app, "模様の選択")) {
        if (LoadTileSheet(app)) {
            StorePatternPath(app);
            return true;
        }
    }
    return false;
}

// Steps shared by the pattern command and a drop, once TileSheetPath names the file.
void LoadChangedPattern(FieldController& field) {
    App& app = field.TheApp;
    if (LoadTileSheet(app)) {
        app.Os.WindowServices->InvalidateField();
        StorePatternPath(app);
    } else {
        Tell(app, "模様を変更できません。", MbOk);
    }
}

void MusicSwitched(FieldController& field) {
    App& app = field.TheApp;
    if (!GameInProgress(*field.Record)) return;
    if (HasFlag(app, MidiSound)) {
        StartMusic(app);
        PauseMusic(app, false);
    } else {
        StopMusic(app);
    }
}

}  // namespace

bool FieldCreate(FieldController& field) {
    App& app = field.TheApp;
    field.Record = std::make_unique<FieldRecord>();
    std::memset(field.Record.get(), 0, sizeof(FieldRecord));
    Engine engine = EngineOf(field);
    InitRecord(engine);

    bool ready = false;
    if (LoadTileSheet(app)) {
        if (!app.CommandTail.empty()) StorePatternPath(app);
        ready = true;
    } else {
        ready = ChooseStartupPattern(app);
    }
    if (ready) {
        field.Record->Flags |= ReadyFlag;
        return true;
    }
    Tell(app, "模様を読み込めません。終了します。", MbOk | MbIconExclamation);
    // The frame closes itself and this controller with it: touch nothing after this.
    field.SendCloseToFrame();
    return false;
}

void FieldDestroy(FieldController& field) {
    field.TheApp.TileSheet.reset();
    if (!field.Record) return;
    Engine engine = EngineOf(field);
    ReleaseRecord(engine);
    field.Record.reset();
}

void FieldPaint(FieldController& field, Canvas& canvas) {
    if (!field.Record) return;
    DrawWall(field.TheApp, canvas, *field.Record);
    zarn::DrawBoard(field.TheApp, canvas, *field.Record);
}

bool FieldQueryEnd(FieldController& field) {
    if (!field.Record || !GameInProgress(*field.Record)) return true;
    return Tell(field.TheApp, "プレイ中ですが、終了してもよろしいですか？", MbOkCancel | MbIconExclamation) == IdOk;
}

bool FieldCommand(FieldController& field, int32_t id) {
    if (!field.Record) return false;
    Engine engine = EngineOf(field);
    switch (id) {
        case CmdStart:
            StartGame(engine);
            return true;
        case CmdMidi:
            MusicSwitched(field);
            return true;
        case CmdPattern:
            if (ChooseTileSheet(field.TheApp, "模様の変更")) LoadChangedPattern(field);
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
    field.TheApp.TileSheetPath = paths.front();
    LoadChangedPattern(field);
}

void FieldReset(FieldController& field) {
    if (!field.Record) return;
    Engine engine = EngineOf(field);
    ClearRecord(engine);
}

}  // namespace zarn
