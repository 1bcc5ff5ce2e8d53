#pragma once
// The one SDL_mixer output device of the process, shared by the wave player and the
// music backend. A sound server keeps its whole graph running for as long as a client
// holds a stream, even one that writes silence, so after a few seconds with nothing
// playing (no effect, the music stopped or paused) the device is closed, and the next
// cue or play opens it again. A device the system took away (a sound server restart)
// is opened again the same way.
//
// SDL_mixer is called inside WithDevice, one call at a time; only building a piece may
// run beside it, on the helper thread.
//
// Setting SDL up and opening the device take the helper thread some milliseconds, so
// they run there from construction on, beside the window's own start; every call that
// needs to know whether there is sound waits for them to have run.
//
// Closing an open device costs two buffers (SDL sleeps while the last sound drains
// before its audio thread ends). At the end nothing is left to hear, so a device still
// open then is silenced and left to the process's end; a later SdlAudio in the same
// process closes it before it opens its own.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

struct _Mix_Music;
union SDL_Event;

namespace zarn {

// Where a General MIDI soundfont is looked for: $SDL_SOUNDFONTS, then Debian's places.
std::vector<std::string> DefaultSoundFonts();

// The sound library's own complaints (ALSA's "cannot find card", the synthesiser's
// warnings) go to stderr only when this variable is set: a machine without sound is
// no news to a player.
inline constexpr const char* SoundDebugVariable = "ZARNGAME_SOUND_DEBUG";

inline constexpr int MixRate = 44100;

struct SdlAudioSettings {
    // 23.2 ms. Half of it doubles the rate at which a sound server runs its graph (and
    // our audio thread wakes) and buys 11.6 ms of latency that a 50 ms conveyor tick
    // does not need.
    int BufferFrames = 1024;
    std::vector<std::string> SoundFonts = DefaultSoundFonts();  // the first readable one is used
    std::chrono::milliseconds IdleDelay{3000};  // nothing plays this long: the device closes
    // An open device that has mixed nothing this long is taken for lost: forty buffers
    // late is no scheduling hiccup.
    std::chrono::milliseconds StallLimit{1000};
};

class SdlAudio {
public:
    explicit SdlAudio(SdlAudioSettings settings = {});
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen();        // the device opened at start: sound can play (waits for the start)
    bool IsDeviceOpen();  // open now, not closed for idleness (waits for the start)
    // Runs `then` once the start has run: at once on this thread when it has, otherwise on
    // the helper thread when it does. Null forgets a handler not yet called.
    void WhenStarted(std::function<void()> then);
    const std::string& SoundFont();  // empty: no MIDI (waits for the start)
    int BufferFrames() const { return Settings.BufferFrames; }
    uint64_t OpenCount() const { return Opens; }  // rises each time the device is opened
    bool IsDeviceLost() const { return Lost; }     // SDL has reported the open device removed
    bool IsDeviceStalled();  // open, but it has stopped asking for sound (waits for the start)

    // Runs `work` with the device open, opening it again when it was closed or lost.
    // False, and `work` not run, when it cannot be opened.
    bool WithDevice(const std::function<void()>& work);
    // Runs `work` only when the device is open now; what is closed needs no halt.
    bool IfOpen(const std::function<void()>& work, bool activity = true);
    // Runs `work` beside the SDL_mixer calls of other threads, for building and freeing
    // pieces, which touch no shared mixer state. With `open` the device is opened first
    // (a piece can only be built for an open mixer) and `work` runs only when it opened.
    bool Beside(const std::function<void()>& work, bool open);
    // Runs `work`, which only halts and frees what was made for the device, whether the
    // device is open or not: what is closed is never opened just to let go of it.
    void Releasing(const std::function<void()>& work);

    // Queues `job` for the helper thread, off the caller's path.
    void OnHelper(std::function<void()> job);
    void WaitForHelper();  // until every queued job has run

    // Inside WithDevice. A new play of `music`, which ends after `endFrames` mixed
    // frames (or when the synthesiser stops, whichever comes first).
    void StartPlay(_Mix_Music* music, uint64_t endFrames);
    // The music now sounds (`music`) or is paused or halted (null); a lost device plays
    // it on when it comes back.
    void SetMusicActive(_Mix_Music* music);
    // Halts or frees the music without it counting as an end.
    void HaltMusicQuietly();
    static void FreeMusicQuietly(_Mix_Music* music);

    uint64_t MixedMusicFrames() const { return MixedFrames; }  // of the current play
    uint64_t EndedAtFrames() const { return EndedAt; }  // where the last end was seen

    // Sees every mixed buffer (16-bit stereo frames) on SDL's audio thread, across
    // closes and opens: for measuring what a player hears. Must be quick.
    void SetOutputTap(std::function<void(const int16_t* samples, size_t frames)> tap);

    // Called on the device's own helper thread when a play has reached its end.
    void SetMusicEndHandler(std::function<void()> handler);

private:
    static void MusicFinished();
    static void ChannelFinished(int channel);
    static void CountMixed(int channel, void* stream, int length, void* self);
    static int WatchEvents(void* self, SDL_Event* event);
    void StartUp();     // on the helper thread, first
    bool Started();     // waits for the start; then Usable
    bool OpenDevice();  // with OpenLock held exclusively
    void LeaveOpen();   // with OpenLock held exclusively
    void CloseDevice();
    bool NothingPlays();
    bool Stalled() const;  // with OpenLock held
    bool EnsureOpen();
    void Signal(bool activity);
    void KeepDevice();
    void CloseIfIdle();

    SdlAudioSettings Settings;
    bool Usable = false;  // written once by the start, before HasStarted
    std::string FoundSoundFont;

    std::shared_mutex OpenLock;  // exclusive while opening or closing
    std::mutex CallLock;         // one SDL_mixer call sequence at a time
    bool DeviceOpen = false;
    std::atomic<bool> Lost{false};  // SDL took the open device away; the next cue opens it again
    std::atomic<uint64_t> Opens{0};
    _Mix_Music* ActiveMusic = nullptr;

    std::mutex Lock;  // the helper's state; never held across an SDL call
    std::condition_variable Changed;
    bool Quit = false;
    bool StartDone = false;
    std::function<void()> StartedHandler;
    bool Poked = false;
    std::deque<std::function<void()>> Jobs;
    bool JobRunning = false;
    std::chrono::steady_clock::time_point LastActivity;
    std::mutex StartedLock;  // held while the started handler runs, so it can be forgotten safely
    std::mutex HandlerLock;  // held while the end handler runs, so it can be replaced safely
    std::function<void()> EndHandler;

    // Written on SDL's audio thread.
    std::atomic<uint64_t> MixedFrames{0};
    std::atomic<std::chrono::steady_clock::rep> LastMixed{0};  // when the device last asked for a buffer
    std::atomic<uint64_t> EndFrames{UINT64_MAX};
    std::atomic<uint64_t> PlayNumber{0};
    std::atomic<uint64_t> EndedPlay{0};  // the play whose end is to be handed on; 0: none
    std::atomic<bool> EndSeen{false};    // the current play has ended, by count or by the synthesiser
    std::atomic<uint64_t> EndedAt{0};
    std::mutex TapLock;  // the tap is changed while SDL's audio thread may be calling it
    std::function<void(const int16_t*, size_t)> Tap;

    std::thread Keeper;
};

}  // namespace zarn
