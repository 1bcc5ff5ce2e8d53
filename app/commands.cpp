/*
 * Carries out menu and accelerator commands against the session that the frame holds.
 * HandleCommand first offers a command to ChangeOption, which looks for it among the levels and
 * then among the options; what neither takes goes to the field, a dialog or the frame's close. An
 * option is flipped and stored before its side effects run, because those read the new flag. The
 * menus are marked last, from the flags and level that result.
 */
#include "app/commands.h"

#include "app/frame_window.h"
#include "app/layout.h"
#include "app/menu_marks.h"
#include "dialogs/info_dialog.h"
#include "dialogs/version_dialog.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "res/info_dialogs.h"
#include "res/level_table.h"
#include "sound/music.h"
#include "dialogs/high_score_dialog.h"
#include "res/option_table.h"
#include "res/texts.h"
#include "store/settings_ops.h"

namespace zarn {

namespace {

// LayoutFrame sizes the frame from Game.RowCount, so the game's figures are taken before it runs.
// Nothing compares the level with the current one: choosing the same level again also stops the
// music and clears the field.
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

void PassToField(Frame& frame, Command command) {
    // Without a field the command is dropped, yet HandleCommand still reports Start and Pattern as
    // handled.
    if (FieldController* field = frame.Field()) field->HandleCommand(command);
}

void RunHelpDialog(Dialogs& dialogs, SystemInfo& system, Command command) {
    if (command == Command::Version) {
        VersionDialogProc procedure(system);
        dialogs.Run(Owner::Frame, VersionDialogTemplate(), procedure);
        return;
    }
    InfoDialogProc procedure;
    dialogs.Run(Owner::Frame, command == Command::HowToPlay ? PlayDialogTemplate() : InfoDialogTemplate(), procedure);
}

}  // namespace

void SetLevel(Registry& store, const StoreKeys& keys, GameSettings& game, int32_t level) {
    game.Level = level;
    // The row for Level has to exist, since the result is used without a null check. The level in
    // memory is already set, so it holds for this run whatever becomes of the write.
    WriteDword(store, keys.OptionKey, OptionKeeping(OptionNumber::Level)->ValueName, static_cast<uint32_t>(level));
}

namespace {

// Flips the option's flag bit and stores it.
void ToggleOption(Registry& store, const StoreKeys& keys, OptionSet& options, const OptionRow& option) {
    // Worked out once from the old flags, so that the flag and the stored value agree. With flags
    // 0x5 and bit 0x4, on is false, the flags become 0x1 and 0 is stored.
    const bool on = !HasFlag(options, option.Bit);
    options.Flags = on ? (options.Flags | option.Bit) : (options.Flags & ~option.Bit);
    WriteDword(store, keys.OptionKey, option.ValueName, on ? 1u : 0u);
}

// What flipping an option does beyond its flag and its stored value.
void AfterFlip(Frame& frame, Command command) {
    Session& session = frame.State();
    switch (command) {
        case Command::Expand:
            // The layout picks the cell size from the Expand flag, which ToggleOption has already
            // flipped.
            LayoutFrame(session);
            return;
        case Command::WhiteBlock:
            WhiteBlocksFlipped(frame);
            return;
        case Command::TopMost:
            ApplyTopMost(*session.Os.WindowServices, session.Options);
            return;
        case Command::Midi:
            PassToField(frame, command);
            return;
        default:  // the effects' switch is read each time an effect plays
            return;
    }
}

// The level and option commands; false for any other.
bool ChangeOption(Frame& frame, Command command) {
    for (int32_t level = 0; level < LevelCount; ++level) {
        // The row's index is itself the level that gets set and stored, so reordering LevelTable
        // would change what a stored level means.
        if (LevelTable[level].Command != command) continue;
        ChangeLevel(frame, level);
        return true;
    }
    const OptionRow* option = OptionFlippedBy(command);
    if (!option) return false;
    Session& session = frame.State();
    ToggleOption(*session.Os.Registry, session.Keys, session.Options, *option);
    AfterFlip(frame, command);
    return true;
}

}  // namespace

bool HandleCommand(Frame& frame, Command command) {
    Session& session = frame.State();
    // What an option changed, the level's figures and the fit of the expanded view
    // included, shows in the menus once it is all done.
    if (ChangeOption(frame, command)) {
        MarkMenus(*session.Os.Menus, session.Options.Flags, session.Game.Level);
        return true;
    }
    switch (command) {
        case Command::Start:
        case Command::Pattern:
            PassToField(frame, command);
            return true;
        case Command::HighScore:
            ShowHighScoreDialog(session.Os, {session.Options, session.Keys, session.Scores}, session.Game, Owner::Frame);
            return true;
        case Command::Exit:
            // The field may refuse the close and the frame then lives on; the command counts as
            // handled either way.
            frame.Close();
            return true;
        case Command::HowToPlay:
        case Command::Tips:
        case Command::Version:
            RunHelpDialog(*session.Os.Dialogs, *session.Os.SystemInfo, command);
            return true;
        default:
            return false;
    }
}

}  // namespace zarn
