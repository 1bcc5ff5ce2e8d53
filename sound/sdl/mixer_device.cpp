#include "sound/sdl/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "sound/sdl/library_log.h"
#include "sound/sdl/quiet_halt.h"
#include "sound/sound_refusal.h"

namespace zarn {

namespace {

using Clock = std::chrono::steady_clock;

// The device a MixerDevice of this process left open at its end; closed by the next one.
std::atomic<bool> LeftOpen{false};

void CloseLeftDevice() {
    if (!LeftOpen.exchange(false)) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_mixer's music and channel hooks carry no context, so they reach the hooks of the
// device that is open through this. It is set once the device has opened, before
// SDL_mixer is handed the hooks, and cleared once the device is closed or SDL_mixer has
// let go of them, always with OpenLock held exclusively. SDL_mixer swaps a hook, and
// closes the device, under SDL's device lock, which the audio thread holds through
// every call of one: a hook in flight holds off the clearing, and what it finds here
// belongs to a device that is alive and open.
std::atomic<const MixerHooks*> OpenHooks{nullptr};

void MusicFinishedHook() {
    if (const MixerHooks* hooks = OpenHooks.load(std::memory_order_acquire)) hooks->MusicFinished(hooks->Context);
}

void ChannelFinishedHook(int channel) {
    if (const MixerHooks* hooks = OpenHooks.load(std::memory_order_acquire)) {
        hooks->ChannelFinished(channel, hooks->Context);
    }
}

// SDL_mixer keeps its device's id to itself; the process opens no other output.
void PauseMixerDevice() {
    for (SDL_AudioDeviceID id = 2; id < 64; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
            SDL_PauseAudioDevice(id, 1);
            return;
        }
    }
}

Clock::rep Now() { return Clock::now().time_since_epoch().count(); }

}  // namespace

MixerDevice::MixerDevice(const SdlAudioSettings& settings, MixerHooks hooks)
    : BufferSamples(settings.BufferSamples),
      IdleDelay(settings.IdleDelay),
      StallLimit(settings.StallLimit),
      Hooks(hooks) {}

// SDL tells of a lost device only through its event queue, on the audio thread as it
// happens. Nothing in this process reads that queue, so the filter keeps it empty and
// notes the loss. The process opens one output device: a removed output is ours. (The
// device's status cannot tell: SDL_mixer keeps its id to itself, and a device lost
// before we could look for it by its status was never found, so it stayed silent.)
int MixerDevice::WatchEvents(void* self, SDL_Event* event) {
    if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture) {
        static_cast<MixerDevice*>(self)->Lost = true;
    }
    return 0;
}

bool MixerDevice::Start() {
    CloseLeftDevice();
    // Without this SDL takes SIGINT and SIGTERM for itself and Ctrl+C stops working.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    RouteLibraryLogs(SoundDebugWanted());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_SetEventFilter(&MixerDevice::WatchEvents, this);
    bool opened;
    {
        std::unique_lock<std::shared_mutex> open(OpenLock);
        std::lock_guard<std::mutex> call(CallLock);
        opened = Open();
    }
    if (!opened) {
        SDL_SetEventFilter(nullptr, nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return opened;
}

void MixerDevice::End() {
    {
        std::unique_lock<std::shared_mutex> open(OpenLock);
        std::lock_guard<std::mutex> call(CallLock);
        if (DeviceOpen) LeaveOpen();
    }
    SDL_SetEventFilter(nullptr, nullptr);
    if (LeftOpen) return;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Nothing of ours is called from the device after this: the hooks are gone and SDL's
// audio thread, paused, only writes silence until the process ends or the next
// MixerDevice closes it.
void MixerDevice::LeaveOpen() {
    {
        QuietHalt quiet;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    Mix_HookMusicFinished(nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    OpenHooks.store(nullptr, std::memory_order_release);
    PauseMixerDevice();
    ActiveMusic = nullptr;
    DeviceOpen = false;
    LeftOpen = true;
}

bool MixerDevice::Open() {
    if (Mix_OpenAudioDevice(MixRate, AUDIO_S16SYS, 2, BufferSamples, nullptr, 0) != 0) return false;
    Mix_AllocateChannels(1);  // effects take turns on one channel
    OpenHooks.store(&Hooks, std::memory_order_release);
    Mix_HookMusicFinished(&MusicFinishedHook);
    Mix_ChannelFinished(&ChannelFinishedHook);
    Mix_RegisterEffect(MIX_CHANNEL_POST, Hooks.AfterMix, nullptr, Hooks.Context);
    DeviceOpen = true;
    LastMixed = Now();
    ++Opens;
    // After a lost device the music plays on; the synthesiser keeps its place.
    if (ActiveMusic && Mix_PlayMusic(ActiveMusic, ActiveLoops) != 0) ActiveMusic = nullptr;
    return true;
}

void MixerDevice::Close() {
    {
        QuietHalt quiet;
        Mix_CloseAudio();  // ends the effect, which calls the channel's hook
    }
    OpenHooks.store(nullptr, std::memory_order_release);
    DeviceOpen = false;
    // A closed device's audio thread has ended, so no loss of it can come after this.
    Lost = false;
}

// SDL's pipewire driver does not always report a server that went away: its stream just
// stops asking for sound, and the game would stay silent for good. A device that asks
// for nothing is as lost as a removed one.
bool MixerDevice::Stalled() const {
    const Clock::time_point last{Clock::duration{LastMixed.load()}};
    return DeviceOpen && Clock::now() - last > StallLimit;
}

bool MixerDevice::Usable() const { return DeviceOpen && !Lost && !Stalled(); }

void MixerDevice::NoteMixed() { LastMixed = Now(); }

void MixerDevice::Touch() { LastActivity = Now(); }

// Touches the activity first, so the helper cannot close the device between the check
// here and the work.
bool MixerDevice::EnsureOpen() {
    Touch();
    {
        std::shared_lock<std::shared_mutex> open(OpenLock);
        if (Usable()) return true;
    }
    std::unique_lock<std::shared_mutex> open(OpenLock);
    std::lock_guard<std::mutex> call(CallLock);
    if (DeviceOpen && (Lost || Stalled())) Close();
    if (!DeviceOpen) Open();
    return DeviceOpen;
}

bool MixerDevice::IfOpen(const std::function<void()>& work) {
    std::shared_lock<std::shared_mutex> open(OpenLock);
    if (!DeviceOpen) return false;
    std::lock_guard<std::mutex> call(CallLock);
    work();
    return true;
}

bool MixerDevice::Beside(const std::function<void()>& work, bool open) {
    if (open && !EnsureOpen()) return false;
    std::shared_lock<std::shared_mutex> opening(OpenLock);
    if (open && !DeviceOpen) return false;
    work();
    return true;
}

void MixerDevice::Releasing(const std::function<void()>& work) {
    std::shared_lock<std::shared_mutex> open(OpenLock);
    std::lock_guard<std::mutex> call(CallLock);
    work();
}

namespace {
bool NothingPlays() { return (!Mix_PlayingMusic() || Mix_PausedMusic()) && Mix_Playing(-1) == 0; }
}  // namespace

bool MixerDevice::IsIdle() {
    std::shared_lock<std::shared_mutex> open(OpenLock);
    std::lock_guard<std::mutex> call(CallLock);
    return DeviceOpen && NothingPlays();
}

Clock::time_point MixerDevice::CloseDue() const {
    return Clock::time_point{Clock::duration{LastActivity.load()}} + IdleDelay;
}

void MixerDevice::CloseIfIdle() {
    std::unique_lock<std::shared_mutex> open(OpenLock);
    std::lock_guard<std::mutex> call(CallLock);
    if (!DeviceOpen || !NothingPlays() || Clock::now() < CloseDue()) return;
    Close();
}

bool MixerDevice::IsOpenNow() {
    std::shared_lock<std::shared_mutex> open(OpenLock);
    return DeviceOpen;
}

bool MixerDevice::IsStalled() {
    std::shared_lock<std::shared_mutex> open(OpenLock);
    return Stalled();
}

}  // namespace zarn
