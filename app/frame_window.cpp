// The frame window's handlers.
#include "app/frame_window.h"

#include "app/commands.h"
#include "app/layout.h"
#include "app/menu_marks.h"
#include "app/start_report.h"
#include "platform/message_boxes.h"
#include "platform/sound_devices.h"
#include "platform/terminal.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "res/texts.h"
#include "sound/music.h"
#include "store/load_settings.h"
#include "store/settings_ops.h"
#include "store/store_layout.h"

namespace zarn {

// Both coordinates in one step, so that a second copy reading the file never finds the
// left edge of one place with the top of another. A write that fails (a full disk, a
// lock another copy holds) leaves the position unsaved, to be tried again at the next
// expiry or when the frame goes; it is not retried on its own, so a store that can never
// be written costs one try per drag and not a loop.
void FrameStorePosition(Frame& frame) {
    Session& session = frame.TheSession;
    session.Os.Timers->Cancel(TimerStorePosition);
    if (!frame.PositionUnsaved) return;
    frame.PositionUnsaved = !WriteDwords(*session.Os.Registry, session.Keys.SystemKey,
                                         {{PositionXValue, static_cast<uint32_t>(session.Place.PositionX)},
                                          {PositionYValue, static_cast<uint32_t>(session.Place.PositionY)}});
}

void FrameCreate(Frame& frame) {
    Session& session = frame.TheSession;
    LoadSettings(session);
    if (std::string line = DataFolderLine(session.Paths.DataDirectory); !line.empty() && session.Os.Terminal) {
        session.Os.Terminal->WriteLine(line);
    }
    if (frame.SeedOverride) session.Game.Seed = *frame.SeedOverride;
    LayoutFrame(session);
    ApplyTopMost(*session.Os.WindowServices, session.Options);
    if (HasFlag(session.Options, SettingsRenewedNotice)) {
        session.Os.MessageBoxes->Show(Owner::Frame, texts::frame::SettingsRenewed, session.Options.BaseTitle,
                         MbOk | MbIconExclamation);
    }
    session.Os.WindowServices->CreateFieldWindow(FieldPlace(session.Look, session.Game));
    frame.Field = FieldController::Create(session);
    if (!frame.Field) {
        FrameClose(frame);
        return;
    }
    // The stored options and the fit of the expanded view; the sound items stay greyed
    // until the probes have answered.
    session.Options.Flags &= ~(WaveUsable | MidiUsable);
    MarkMenus(*session.Os.Menus, session.Options.Flags, session.Game.Level);
}

// Setting up the sound devices takes longer than the whole window, so it is not on the
// way to the first frame.
void FrameOpenSound(Frame& frame) {
    // A frame that closed because no pattern could be had opens no sound device.
    if (frame.Destroyed || frame.SoundOpened || !frame.Field) return;
    frame.SoundOpened = true;
    Session& session = frame.TheSession;
    OpenSoundDevices(*session.Os.MusicDevice, session.Options, session.Paths);
    MarkMenus(*session.Os.Menus, session.Options.Flags, session.Game.Level);
}

bool FrameMusicWanted(const Frame& frame) {
    return !frame.Destroyed && MusicCanPlay(frame.TheSession.Options);
}

void FrameDestroy(Frame& frame) {
    if (frame.Destroyed) return;
    frame.Destroyed = true;
    FrameStorePosition(frame);
    Session& session = frame.TheSession;
    CloseMusicDevice(*session.Os.MusicDevice);
    frame.Field.reset();
    session.Os.WindowServices->PostQuit(0);
    session.Os.WindowServices->DestroyFrame();
}

// Where the platform cannot say where the frame is, the position of the last desktop
// that could is kept for the next start there.
void FrameMove(Frame& frame) {
    Session& session = frame.TheSession;
    if (frame.Destroyed || !session.Os.WindowServices->FramePositionKnown() || session.Os.WindowServices->FrameMinimised()) return;
    const Rect outer = session.Os.WindowServices->FrameRect();
    session.Place.PositionX = outer.X;
    session.Place.PositionY = outer.Y;
    frame.PositionUnsaved = true;
    // Re-arming restarts the wait, so a drag is stored once, after its last move. With
    // no timer to be had the place is stored at once, as it comes.
    if (!session.Os.Timers->Arm(TimerStorePosition, StorePositionDelayMs)) FrameStorePosition(frame);
}

void FrameTimer(Frame& frame, uint32_t timerId) {
    if (timerId == TimerStorePosition && !frame.Destroyed) FrameStorePosition(frame);
}

void FrameSize(Frame& frame, SizeType type) {
    Session& session = frame.TheSession;
    if (frame.Destroyed) return;
    if (type == SizeType::Minimised) {
        SuspendMusic(*session.Os.MusicDevice, session.Music);
        return;
    }
    // Before the field exists (the layout pass inside the create sequence) there is
    // nothing to fit.
    const Rect field = FieldPlace(session.Look, session.Game);
    if (frame.Field) session.Os.WindowServices->MoveField(field);
    ResumeMusic(*session.Os.MusicDevice, session.Music);
    if (HasFlag(session.Options, LayoutPending)) {
        CorrectFrame(*session.Os.WindowServices, *session.Os.SystemInfo, session.Options, session.Place, field);
    }
}

void FrameActivate(Frame& frame, bool active, bool minimised) {
    if (frame.Destroyed) return;
    Session& session = frame.TheSession;
    if (!active || minimised) {
        SuspendMusic(*session.Os.MusicDevice, session.Music);
    } else {
        ResumeMusic(*session.Os.MusicDevice, session.Music);
    }
}

void FrameClose(Frame& frame) {
    if (frame.Destroyed) return;
    if (frame.Field && !frame.Field->QueryEnd()) return;
    FrameDestroy(frame);
}

void FrameKeyDown(Frame& frame, uint32_t virtualKey, bool autoRepeat) {
    if (frame.Field && !frame.Destroyed) frame.Field->KeyDown(virtualKey, autoRepeat);
}

void FrameChar(Frame& frame, uint32_t character, bool autoRepeat) {
    if (frame.Field && !frame.Destroyed) frame.Field->Char(character, autoRepeat);
}

bool FrameCommand(Frame& frame, Command command) {
    if (frame.Destroyed) return false;
    return HandleCommand(frame, command);
}

void FrameMenuSelect(Frame& frame, bool menuClosed) {
    if (frame.Destroyed) return;
    Session& session = frame.TheSession;
    if (menuClosed) {
        ResumeMusic(*session.Os.MusicDevice, session.Music);
    } else {
        SuspendMusic(*session.Os.MusicDevice, session.Music);
    }
}

// A completion can still be on its way when the music is stopped (the game ended, the
// level changed) or paused (the frame was minimised, deactivated, a menu opened); the
// music's own state knows which of them came after the play that ended.
void FrameMusicNotify(Frame& frame, uint32_t code) {
    if (frame.Destroyed || code != MciNotifySuccessful) return;
    Session& session = frame.TheSession;
    LoopMusic(*session.Os.MusicDevice, session.Options, session.Music);
}

}  // namespace zarn
