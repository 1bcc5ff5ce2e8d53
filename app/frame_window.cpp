// The frame window's life and the events it handles itself.
#include "app/frame_window.h"

#include "app/commands.h"
#include "app/layout.h"
#include "app/menu_marks.h"
#include "app/start_report.h"
#include "platform/message_boxes.h"
#include "platform/terminal.h"
#include "platform/windows.h"
#include "res/texts.h"
#include "sound/music.h"
#include "store/load_settings.h"

namespace zarn {

Frame::Frame(Session& session)
    : TheSession(session),
      ThePlacement(session.Os, session.Keys, session.Place),
      TheMusic(session.Os, session.Options, session.Music) {}

void Frame::Create() {
    Session& session = TheSession;
    LoadSettings(session);
    if (std::string line = DataFolderLine(session.Paths.DataDirectory); !line.empty() && session.Os.Terminal) {
        session.Os.Terminal->WriteLine(line);
    }
    if (SeedOverride) session.Game.Seed = *SeedOverride;
    LayoutFrame(session);
    ApplyTopMost(*session.Os.WindowServices, session.Options);
    if (HasFlag(session.Options, SettingsRenewedNotice)) {
        session.Os.MessageBoxes->Show(Owner::Frame, texts::frame::SettingsRenewed, session.Options.BaseTitle,
                         MbOk | MbIconExclamation);
    }
    session.Os.WindowServices->CreateFieldWindow(FieldPlace(session.Look, session.Game));
    TheField = FieldController::Create(session);
    if (!TheField) {
        Close();
        return;
    }
    // The stored options and the fit of the expanded view; the sound items stay greyed
    // until the probes have answered.
    session.Options.Flags &= ~(WaveUsable | MidiUsable);
    MarkMenus(*session.Os.Menus, session.Options.Flags, session.Game.Level);
}

// Setting up the sound devices takes longer than the whole window, so it is not on the
// way to the first frame.
void Frame::OpenSound() {
    // A frame that closed because no pattern could be had opens no sound device.
    if (Gone || SoundOpened || !TheField) return;
    SoundOpened = true;
    Session& session = TheSession;
    OpenSoundDevices(*session.Os.MusicDevice, session.Options, session.Paths);
    MarkMenus(*session.Os.Menus, session.Options.Flags, session.Game.Level);
}

void Frame::Destroy() {
    if (Gone) return;
    Gone = true;
    ThePlacement.End();
    TheMusic.End();
    TheField.reset();
    TheSession.Os.WindowServices->PostQuit(0);
    TheSession.Os.WindowServices->DestroyFrame();
}

void Frame::Size(SizeType type) {
    Session& session = TheSession;
    if (Gone) return;
    if (type == SizeType::Minimised) {
        TheMusic.Suspend();
        return;
    }
    // Before the field exists (the layout pass inside the create sequence) there is
    // nothing to fit.
    const Rect field = FieldPlace(session.Look, session.Game);
    if (TheField) session.Os.WindowServices->MoveField(field);
    TheMusic.Resume();
    if (HasFlag(session.Options, LayoutPending)) {
        CorrectFrame(*session.Os.WindowServices, *session.Os.SystemInfo, session.Options, session.Place, field);
    }
}

void Frame::Close() {
    if (Gone) return;
    if (TheField && !TheField->QueryEnd()) return;
    Destroy();
}

void Frame::KeyDown(uint32_t virtualKey, bool autoRepeat) {
    if (TheField && !Gone) TheField->KeyDown(virtualKey, autoRepeat);
}

void Frame::Char(uint32_t character, bool autoRepeat) {
    if (TheField && !Gone) TheField->Char(character, autoRepeat);
}

bool Frame::HandleCommand(Command command) {
    if (Gone) return false;
    return zarn::HandleCommand(*this, command);
}

}  // namespace zarn
