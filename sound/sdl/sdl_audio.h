#pragma once
// The one SDL_mixer output device of the process, shared by the wave player and the
// music backend. While nothing plays the device sleeps: its thread is parked, so an
// idle game costs no wake-ups; the next cue or play wakes it.
//
// Every SDL_mixer call must run inside WithDevice, on any one thread at a time.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _Mix_Music;

namespace zarn {

// Where a General MIDI soundfont is looked for: $SDL_SOUNDFONTS, then Debian's places.
std::vector<std::string> DefaultSoundFonts();

struct SdlAudioSettings {
    int BufferFrames = 512;  // 11.6 ms at 44.1 kHz
    std::vector<std::string> SoundFonts = DefaultSoundFonts();  // the first file found is used
    std::chrono::milliseconds IdleDelay{500};  // how long nothing plays before the device sleeps
};

class SdlAudio {
public:
    explicit SdlAudio(SdlAudioSettings settings = {});
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return Open; }
    const std::string& SoundFont() const { return FoundSoundFont; }  // empty: no MIDI
    int BufferFrames() const { return Settings.BufferFrames; }
    bool IsAsleep();

    // Runs `work` with the device awake; SDL_mixer may be called inside. Does nothing
    // when the device did not open.
    void WithDevice(const std::function<void()>& work);

    // Inside WithDevice: whether the music is playing (not paused, not halted).
    void SetMusicActive(bool active) { MusicActive = active; }
    // Inside WithDevice: halts or frees the music without it counting as an end.
    void HaltMusicQuietly();
    void FreeMusicQuietly(_Mix_Music* music);

    // Called on the device's own helper thread when a piece played to its end.
    void SetMusicEndHandler(std::function<void()> handler);

private:
    static void MusicFinished();
    void KeepDevice();
    bool NothingPlays();
    void Sleep();
    void Wake();

    SdlAudioSettings Settings;
    bool Open = false;
    std::string FoundSoundFont;
    uint32_t DeviceId = 0;  // 0: not found, the device then never sleeps

    std::mutex Lock;  // taken before SDL's own device lock, never inside it
    std::condition_variable Changed;
    bool Asleep = false;
    bool WakeWanted = false;
    const std::function<void()>* WakeWork = nullptr;  // runs on the helper before it wakes
    bool Quit = false;
    bool MusicActive = false;
    std::chrono::steady_clock::time_point LastActivity;
    std::mutex HandlerLock;  // held while the end handler runs, so it can be replaced safely
    std::function<void()> EndHandler;
    std::atomic<bool> MusicEnded{false};  // set on SDL's audio thread
    std::thread Keeper;
};

}  // namespace zarn
