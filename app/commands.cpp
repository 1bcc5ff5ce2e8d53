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
#include "res/option_table.h"
#include "res/texts.h"
#include "store/settings_ops.h"

namespace zarn {

namespace {

void ChangeLevel(Frame& frame, int32_t level) {
    Session& session = frame.State();
    SetLevel(*session.Os.Registry, session.Keys, session.Game, level);
    TakeLevelFigures(session.Game);
    LayoutFrame(session);
    StopMusic(*session.Os.MusicDevice, session.Music);
    if (FieldController* field = frame.Field()) field->Clear();
}

void WhiteBlocksFlipped(Frame& frame) {
    Session& session = frame.State();
    session.Options.BaseTitle = BaseTitleFor(session.Options);
    StopMusic(*session.Os.MusicDevice, session.Music);
    if (FieldController* field = frame.Field()) field->Clear();
}

void PassToField(Frame& frame, int32_t id) {
    if (FieldController* field = frame.Field()) field->HandleCommand(id);
}

void RunHelpDialog(Dialogs& dialogs, SystemInfo& system, int32_t id) {
    if (id == CmdVersion) {
        VersionDialogProc procedure(system);
        dialogs.Run(Owner::Frame, VersionDialogTemplate(), procedure);
        return;
    }
    InfoDialogProc procedure;
    dialogs.Run(Owner::Frame, id == CmdHowToPlay ? PlayDialogTemplate() : InfoDialogTemplate(), procedure);
}

}  // namespace

void SetLevel(Registry& store, const StoreKeys& keys, GameSettings& game, int32_t level) {
    game.Level = level;
    WriteDword(store, keys.OptionKey, OptionKeeping(OptionNumber::Level)->ValueName, static_cast<uint32_t>(level));
}

void ToggleOption(Registry& store, const StoreKeys& keys, OptionSet& options, int32_t command) {
    const OptionRow* option = OptionFlippedBy(command);
    if (!option) return;
    const bool on = !HasFlag(options, option->Bit);
    options.Flags = on ? (options.Flags | option->Bit) : (options.Flags & ~option->Bit);
    WriteDword(store, keys.OptionKey, option->ValueName, on ? 1u : 0u);
}

namespace {

// What flipping an option does beyond its flag and its stored value.
void AfterFlip(Frame& frame, int32_t id) {
    Session& session = frame.State();
    switch (id) {
        case CmdExpand:
            LayoutFrame(session);
            return;
        case CmdWhiteBlock:
            WhiteBlocksFlipped(frame);
            return;
        case CmdTopMost:
            ApplyTopMost(*session.Os.WindowServices, session.Options);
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
    Session& session = frame.State();
    ToggleOption(*session.Os.Registry, session.Keys, session.Options, id);
    AfterFlip(frame, id);
    return true;
}

}  // namespace

bool HandleCommand(Frame& frame, int32_t id) {
    Session& session = frame.State();
    // What an option changed, the level's figures and the fit of the expanded view
    // included, shows in the menus once it is all done.
    if (ChangeOption(frame, id)) {
        MarkMenus(*session.Os.Menus, session.Options.Flags, session.Game.Level);
        return true;
    }
    switch (id) {
        case CmdStart:
        case CmdPattern:
            PassToField(frame, id);
            return true;
        case CmdHighScore:
            ShowHighScoreDialog(session.Os, {session.Options, session.Keys, session.Scores}, session.Game, Owner::Frame);
            return true;
        case CmdExit:
            frame.Close();
            return true;
        case CmdHowToPlay:
        case CmdTips:
        case CmdVersion:
            RunHelpDialog(*session.Os.Dialogs, *session.Os.SystemInfo, id);
            return true;
        default:
            return false;
    }
}

}  // namespace zarn
