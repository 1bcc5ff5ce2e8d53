#pragma once
// The life of the process's one SDL_mixer output device. A sound server keeps its whole
// graph running for as long as a client holds a stream, even one that writes silence,
// so after a few seconds with nothing playing (no effect, the music stopped or paused)
// the device is closed, and the next cue opens it again. A device the system took away
// (a sound server restart), or one that stopped asking for sound, is opened again the
// same way.
//
// Closing an open device costs two buffers (SDL sleeps while the last sound drains
// before its audio thread ends). At the end nothing is left to hear, so a device still
// open then is silenced and left to the process's end; a later device in the same
// process closes it before it opens its own.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>

#include "sound/sdl/sdl_audio_settings.h"

struct _Mix_Music;
union SDL_Event;

namespace zarn {

// What SDL_mixer calls back on its audio thread, registered at each open, each given
// `Context`. They are called only while the device is open and never after End.
struct MixerHooks {
    void (*MusicFinished)(void* context);
    void (*ChannelFinished)(int channel, void* context);
    void (*AfterMix)(int channel, void* stream, int length, void* context);
    void* Context;
};

class MixerDevice {
public:
    MixerDevice(const SdlAudioSettings& settings, MixerHooks hooks);
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    bool Start();  // sets SDL up and opens the device; false: no sound at all
    void End();    // after a true Start: leaves an open device to the process's end

    // Opens the device when it is closed, lost or stalled; false when it cannot.
    bool EnsureOpen();
    // Runs `work` under the call lock when the device is open now.
    bool IfOpen(const std::function<void()>& work);
    // Runs `work` beside the SDL_mixer calls of other threads; with `open` only when
    // the device could be opened.
    bool Beside(const std::function<void()>& work, bool open);
    // Runs `work` under the call lock, open or not.
    void Releasing(const std::function<void()>& work);

    void Touch();  // something plays or was asked to: the idle time starts again
    bool IsIdle();  // open, and nothing plays
    std::chrono::steady_clock::time_point CloseDue() const;
    void CloseIfIdle();

    void NoteMixed();  // on the audio thread, at each buffer
    // The music that sounds now (null: paused or halted) and the loops it was played
    // with, played on after a lost device.
    void SetActiveMusic(_Mix_Music* music, int loops = 0) {
        ActiveMusic = music;
        ActiveLoops = loops;
    }

    uint64_t OpenCount() const { return Opens; }  // rises each time the device is opened
    bool IsOpenNow();
    bool IsLost() const { return Lost; }  // SDL has reported the open device removed
    bool IsStalled();  // open, but it has stopped asking for sound

private:
    static int WatchEvents(void* self, SDL_Event* event);
    bool Open();        // with OpenLock held exclusively
    void Close();       // with OpenLock held exclusively
    void LeaveOpen();   // with OpenLock held exclusively
    bool Stalled() const;  // with OpenLock held
    bool Usable() const;   // open, neither lost nor stalled; with OpenLock held

    const int BufferSamples;
    const std::chrono::milliseconds IdleDelay;
    const std::chrono::milliseconds StallLimit;
    const MixerHooks Hooks;

    std::shared_mutex OpenLock;  // exclusive while opening or closing
    std::mutex CallLock;         // one SDL_mixer call sequence at a time
    bool DeviceOpen = false;
    _Mix_Music* ActiveMusic = nullptr;
    int ActiveLoops = 0;
    std::atomic<bool> Lost{false};  // SDL took the open device away; the next cue opens it again
    std::atomic<uint64_t> Opens{0};
    std::atomic<std::chrono::steady_clock::rep> LastMixed{0};  // when the device last asked for a buffer
    std::atomic<std::chrono::steady_clock::rep> LastActivity{0};
};

}  // namespace zarn
