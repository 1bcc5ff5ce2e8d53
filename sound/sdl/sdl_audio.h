#pragma once
// The one SDL_mixer output device of the process, shared by the wave player and the
// music backend: its life (mixer_device.h), the music's clock (music_clock.h) and the
// helper thread that tends both (sound_helper.h), composed here.
//
// SDL_mixer is called inside WithDevice, one call at a time; only building a piece may
// run beside it, on the helper thread.
//
// Setting SDL up and opening the device take the helper thread some milliseconds, so
// they run there from construction on, beside the window's own start; every call that
// needs to know whether there is sound waits for them to have run.
//
// Locks, where two are ever held together, are taken in this order: the device's open
// lock, its call lock, SDL's own device lock (inside SDL_mixer's calls and around its
// audio thread's hooks), then one of the helper's state lock or the output tap's lock.
// The helper's started lock comes before its state lock. The started handler (under the
// started lock) and the end handler (under the clock's handler lock) run holding no
// other lock of ours.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sound/sdl/effect_turn.h"
#include "sound/sdl/mixer_device.h"
#include "sound/sdl/music_clock.h"
#include "sound/sdl/output_tap.h"
#include "sound/sdl/sdl_audio_settings.h"
#include "sound/sdl/sound_helper.h"

struct _Mix_Music;

namespace zarn {

class SdlAudio final : private SoundHelper::Duties {
public:
    explicit SdlAudio(SdlAudioSettings settings = {});
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice();  // the start opened a device: sound can play, though it may be closed now (waits for the start)
    // Runs `then` once the start has run: at once on this thread when it has, otherwise on
    // the helper thread when it does. Null forgets a handler not yet called.
    void WhenStarted(std::function<void()> then);
    const std::string& SoundFont();  // empty: no MIDI (waits for the start)
    int BufferSamples() const { return Buffer; }
    uint64_t OpenCount() const { return Device.OpenCount(); }  // rises each time the device is opened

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

    // Inside WithDevice. A new play of `music` with SDL_mixer's `loops`, which ends after
    // `endSamples` mixed samples (or when the synthesiser stops, whichever comes first).
    void StartPlay(_Mix_Music* music, uint64_t endSamples, int loops = 0);
    // The music now sounds (`music`, played with `loops`) or is paused or halted (null);
    // a lost device plays it on when it comes back.
    void SetMusicActive(_Mix_Music* music, int loops = 0) { Device.SetActiveMusic(music, loops); }
    // Halts or frees the music without it counting as an end.
    void HaltMusicQuietly();
    static void FreeMusicQuietly(_Mix_Music* music);

    // Called on the device's own helper thread when a play has reached its end.
    void SetMusicEndHandler(std::function<void()> handler) { Music.SetEndHandler(std::move(handler)); }

    // Whether the effect channel counts as playing; its end is noted here.
    EffectTurn& Effect() { return Turn; }

private:
    friend class SdlAudioProbe;

    static void MusicFinished(void* self);
    static void ChannelFinished(int channel, void* self);
    static void AfterMix(int channel, void* stream, int length, void* self);
    void Signal(bool activity);

    bool StartUp() override;
    bool EndPending() override { return Music.EndPending(); }
    bool TakeEnd() override { return Music.TakeEnd(); }
    void HandOnEnd() override { Music.HandOnEnd(); }
    bool DeviceIdle() override { return Device.IsIdle(); }
    std::chrono::steady_clock::time_point CloseDue() override { return Device.CloseDue(); }
    void CloseIfIdle() override { Device.CloseIfIdle(); }

    const int Buffer;
    const std::vector<std::string> SoundFonts;
    std::string FoundSoundFont;  // written once by the start
    MixerDevice Device;
    MusicClock Music;
    EffectTurn Turn;
    OutputTap Tap;
    SoundHelper Helper;
};

}  // namespace zarn
