#include "app/commands.h"

#include "app/frame_window.h"
#include "app/layout.h"
#include "dialogs/info_dialog.h"
#include "dialogs/version_dialog.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "res/command_ids.h"
#include "res/info_dialogs.h"
#include "sound/music.h"
#include "store/high_scores.h"
#include "store/settings_ops.h"

namespace zarn {

namespace {

struct OptionEntry {
    int32_t Command;
    uint32_t Bit;
    bool InPopup;  // the right-click menu has no sound items
    const char* ValueName;
};

constexpr OptionEntry OptionTable[] = {
    {CmdExpand, Expand, true, "Expand"},
    {CmdWhiteBlock, WhiteBlock, true, "WhiteBlock"},
    {CmdTopMost, TopMost, true, "TopMost"},
    {CmdMidi, MidiSound, false, "MidiSound"},
    {CmdWave, WaveSound, false, "WaveSound"},
};

void CheckItem(App& app, int32_t command, bool checked, bool inPopup) {
    if (inPopup) {
        CheckInBothMenus(*app.Os.Menu, command, checked);
    } else {
        app.Os.Menu->CheckItem(MenuId::Bar, command, checked);
    }
}

void ChangeLevel(Frame& frame, int32_t level) {
    App& app = frame.TheApp;
    SetLevel(app, level);
    TakeLevelFigures(app.Game);
    LayoutFrame(app);
    StopMusic(app);
    if (frame.Field) FieldReset(*frame.Field);
}

void ToggleWhiteBlocks(Frame& frame) {
    App& app = frame.TheApp;
    ToggleOption(app, CmdWhiteBlock);
    app.BaseTitle = BaseTitleFor(app);
    StopMusic(app);
    if (frame.Field) FieldReset(*frame.Field);
}

void PassToField(Frame& frame, int32_t id) {
    if (frame.Field) FieldCommand(*frame.Field, id);
}

void RunHelpDialog(App& app, int32_t id) {
    if (id == CmdVersion) {
        VersionDialogProc procedure(*app.Os.System);
        app.Os.Dialog->Run(Owner::Frame, VersionDialogTemplate(), procedure);
        return;
    }
    InfoDialogProc procedure;
    app.Os.Dialog->Run(Owner::Frame, id == CmdHowToPlay ? PlayDialogTemplate() : InfoDialogTemplate(), procedure);
}

}  // namespace

void SetLevel(App& app, int32_t level) {
    CheckInBothMenus(*app.Os.Menu, app.Game.Level + CmdBeginner, false);
    app.Game.Level = level;
    CheckInBothMenus(*app.Os.Menu, app.Game.Level + CmdBeginner, true);
    WriteDword(*app.Os.Store, app.Keys.OptionKey, "Level", static_cast<uint32_t>(level));
}

void ToggleOption(App& app, int32_t command) {
    for (const OptionEntry& option : OptionTable) {
        if (option.Command != command) continue;
        const bool on = !HasFlag(app, option.Bit);
        app.Flags = on ? (app.Flags | option.Bit) : (app.Flags & ~option.Bit);
        CheckItem(app, command, on, option.InPopup);
        WriteDword(*app.Os.Store, app.Keys.OptionKey, option.ValueName, on ? 1u : 0u);
        return;
    }
}

bool HandleCommand(Frame& frame, int32_t id) {
    App& app = frame.TheApp;
    switch (id) {
        case CmdStart:
        case CmdPattern:
            PassToField(frame, id);
            return true;
        case CmdBeginner:
        case CmdIntermediate:
        case CmdExpert:
            ChangeLevel(frame, id - CmdBeginner);
            return true;
        case CmdExpand:
            ToggleOption(app, CmdExpand);
            LayoutFrame(app);
            return true;
        case CmdWhiteBlock:
            ToggleWhiteBlocks(frame);
            return true;
        case CmdTopMost:
            ToggleOption(app, CmdTopMost);
            ApplyTopMost(app);
            return true;
        case CmdMidi:
            ToggleOption(app, CmdMidi);
            PassToField(frame, id);
            return true;
        case CmdWave:
            ToggleOption(app, CmdWave);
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
