// The frame's hold on the music.
#include "app/frame_music.h"

#include "platform/sound_devices.h"
#include "sound/music.h"

namespace zarn {

bool FrameMusic::Wanted() const { return !Ended && MusicCanPlay(Options); }

void FrameMusic::Suspend() {
    if (!Ended) SuspendMusic(*Os.MusicDevice, Music);
}

void FrameMusic::Resume() {
    if (!Ended) ResumeMusic(*Os.MusicDevice, Music);
}

void FrameMusic::Activate(bool active, bool minimised) {
    if (!active || minimised) {
        Suspend();
    } else {
        Resume();
    }
}

void FrameMusic::MenuSelect(bool menuClosed) {
    if (menuClosed) {
        Resume();
    } else {
        Suspend();
    }
}

// A completion can still be on its way when the music is stopped (the game ended, the
// level changed) or paused (the frame was minimised, deactivated, a menu opened); the
// music's own state knows which of them came after the play that ended.
void FrameMusic::Notify(uint32_t code) {
    if (Ended || code != MciNotifySuccessful) return;
    LoopMusic(*Os.MusicDevice, Options, Music);
}

void FrameMusic::End() {
    Ended = true;
    CloseMusicDevice(*Os.MusicDevice);
}

}  // namespace zarn
