#include "app/commands.h"

#include "app/frame_window.h"
#include "app/layout.h"
#include "app/menu_marks.h"
#include "dialogs/info_dialog.h"
#include "dialogs/version_dialog.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "res/command_ids.h"
#include "res/info_dialogs.h"
#include "sound/music.h"
#include "dialogs/high_score_dialog.h"
#include "state/option_table.h"
#include "store/settings_ops.h"

namespace zarn {

namespace {

void ChangeLevel(Frame& frame, int32_t level) {
    App& app = frame.TheApp;
    SetLevel(app, level);
    TakeLevelFigures(app.Game);
    LayoutFrame(app);
    StopMusic(app);
    if (frame.Field) FieldReset(*frame.Field);
}

void WhiteBlocksFlipped(Frame& frame) {
    App& app = frame.TheApp;
    app.BaseTitle = BaseTitleFor(app);
    StopMusic(app);
    if (frame.Field) FieldReset(*frame.Field);
}

void PassToField(Frame& frame, int32_t id) {
    if (frame.Field) FieldCommand(*frame.Field, id);
}

void RunHelpDialog(App& app, int32_t id) {
    if (id == CmdVersion) {
        VersionDialogProc procedure(*app.Os.SystemInfo);
        app.Os.Dialogs->Run(Owner::Frame, VersionDialogTemplate(), procedure);
        return;
    }
    InfoDialogProc procedure;
    app.Os.Dialogs->Run(Owner::Frame, id == CmdHowToPlay ? PlayDialogTemplate() : InfoDialogTemplate(), procedure);
}

}  // namespace

void SetLevel(App& app, int32_t level) {
    app.Game.Level = level;
    WriteDword(*app.Os.Registry, app.Keys.OptionKey, OptionKeeping(LevelOf)->ValueName, static_cast<uint32_t>(level));
}

void ToggleOption(App& app, int32_t command) {
    const OptionRow* option = OptionFlippedBy(command);
    if (!option) return;
    const bool on = !HasFlag(app, option->Bit);
    app.Flags = on ? (app.Flags | option->Bit) : (app.Flags & ~option->Bit);
    WriteDword(*app.Os.Registry, app.Keys.OptionKey, option->ValueName, on ? 1u : 0u);
}

namespace {

// What flipping an option does beyond its flag and its stored value.
void AfterFlip(Frame& frame, int32_t id) {
    App& app = frame.TheApp;
    switch (id) {
        case CmdExpand:
            LayoutFrame(app);
            return;
        case CmdWhiteBlock:
            WhiteBlocksFlipped(frame);
            return;
        case CmdTopMost:
            ApplyTopMost(app);
            return;
        case CmdMidi:
            PassToField(frame, id);
            return;
        default:  // the effects' switch is read each time an effect plays
            return;
    }
}

// The level and option commands; false for any other id.
bool ChangeOption(Frame& frame, int32_t id) {
    for (int32_t level = 0; level < LevelCount; ++level) {
        if (LevelTable[level].Command != id) continue;
        ChangeLevel(frame, level);
        return true;
    }
    if (!OptionFlippedBy(id)) return false;
    ToggleOption(frame.TheApp, id);
    AfterFlip(frame, id);
    return true;
}

}  // namespace

bool HandleCommand(Frame& frame, int32_t id) {
    App& app = frame.TheApp;
    // What an option changed, the level's figures and the fit of the expanded view
    // included, shows in the menus once it is all done.
    if (ChangeOption(frame, id)) {
        MarkMenus(*app.Os.Menus, app.Flags, app.Game.Level);
        return true;
    }
    switch (id) {
        case CmdStart:
        case CmdPattern:
            PassToField(frame, id);
            return true;
        case CmdHighScore:
            ShowHighScoreDialog(app, Owner::Frame);
            return true;
        case CmdExit:
            FrameClose(frame);
            return true;
        case CmdHowToPlay:
        case CmdTips:
        case CmdVersion:
            RunHelpDialog(app, id);
            return true;
        default:
            return false;
    }
}

}  // namespace zarn
