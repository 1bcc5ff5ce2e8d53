#include "sound/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "sound/sound_file.h"

namespace zarn {

namespace {

using Clock = std::chrono::steady_clock;

SdlAudio* Current = nullptr;  // SDL_mixer's hooks are process-wide, as is this device
thread_local bool HaltingQuietly = false;
// The device an SdlAudio of this process left open at its end; closed by the next one.
std::atomic<bool> LeftOpen{false};

void CloseLeftDevice() {
    if (!LeftOpen.exchange(false)) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
void QuietSdl(void*, int, SDL_LogPriority, const char*) {}

// ALSA and FluidSynth are already loaded with SDL_mixer; they are found at run time so
// that the game needs neither's headers.
void QuietLibraries() {
    if (const char* debug = std::getenv(SoundDebugVariable); debug && *debug) return;
    using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetAlsaHandler = int (*)(AlsaHandler);
    if (auto set = reinterpret_cast<SetAlsaHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) {
        set(&QuietAlsa);
    }
    using FluidLog = void (*)(int, const char*, void*);
    using SetFluidLog = FluidLog (*)(int, FluidLog, void*);
    if (auto set = reinterpret_cast<SetFluidLog>(dlsym(RTLD_DEFAULT, "fluid_set_log_function"))) {
        for (int level = 0; level <= 4; ++level) set(level, nullptr, nullptr);  // panic to debug
    }
    SDL_LogSetOutputFunction(&QuietSdl, nullptr);
}

// A soundfont that is there but cannot be read would leave the music silent, so it
// must at least open and carry the soundfont's RIFF form.
bool ReadsAsSoundFont(const std::string& path) {
    auto head = ReadSoundFileStart(path, 12);
    return head && head->size() >= 12 && std::equal(head->begin(), head->begin() + 4, "RIFF") &&
           std::equal(head->begin() + 8, head->begin() + 12, "sfbk");
}

}  // namespace

// SDL tells of a lost device only through its event queue, on the audio thread as it
// happens. Nothing in this process reads that queue, so the filter keeps it empty and
// notes the loss. The process opens one output device: a removed output is ours. (The
// device's status cannot tell: SDL_mixer keeps its id to itself, and a device lost
// before we could look for it by its status was never found, so it stayed silent.)
int SdlAudio::WatchEvents(void* self, SDL_Event* event) {
    if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture) {
        static_cast<SdlAudio*>(self)->Lost = true;
    }
    return 0;
}

std::vector<std::string> DefaultSoundFonts() {
    std::vector<std::string> places;
    if (const char* chosen = std::getenv("SDL_SOUNDFONTS"); chosen && *chosen) {
        places.push_back(chosen);
    }
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf2/TimGM6mb.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                             "/usr/share/soundfonts/default.sf2"}) {
        places.push_back(path);
    }
    return places;
}

SdlAudio::SdlAudio(SdlAudioSettings settings) : Settings(std::move(settings)) {
    Keeper = std::thread([this] { KeepDevice(); });
}

void SdlAudio::StartUp() {
    CloseLeftDevice();
    // Without this SDL takes SIGINT and SIGTERM for itself and Ctrl+C stops working.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietLibraries();
    bool usable = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        Current = this;
        SDL_SetEventFilter(&SdlAudio::WatchEvents, this);
        {
            std::unique_lock<std::shared_mutex> open(OpenLock);
            std::lock_guard<std::mutex> call(CallLock);
            usable = OpenDevice();
        }
        if (!usable) {
            Current = nullptr;
            SDL_SetEventFilter(nullptr, nullptr);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    for (const std::string& path : Settings.SoundFonts) {
        if (usable && ReadsAsSoundFont(path)) {
            FoundSoundFont = path;
            Mix_SetSoundFonts(path.c_str());
            break;
        }
    }
    std::lock_guard<std::mutex> calling(StartedLock);
    std::function<void()> then;
    {
        std::lock_guard<std::mutex> hold(Lock);
        Usable = usable;
        LastActivity = Clock::now();
        StartDone = true;
        then = std::move(StartedHandler);
    }
    Changed.notify_all();
    if (then) then();
}

bool SdlAudio::Started() {
    std::unique_lock<std::mutex> hold(Lock);
    Changed.wait(hold, [this] { return StartDone; });
    return Usable;
}

bool SdlAudio::IsOpen() { return Started(); }

const std::string& SdlAudio::SoundFont() {
    Started();
    return FoundSoundFont;
}

void SdlAudio::WhenStarted(std::function<void()> then) {
    std::unique_lock<std::mutex> calling(StartedLock);
    {
        std::lock_guard<std::mutex> hold(Lock);
        if (!StartDone) {
            StartedHandler = std::move(then);
            return;
        }
    }
    calling.unlock();
    if (then) then();
}

SdlAudio::~SdlAudio() {
    WhenStarted(nullptr);
    {
        std::lock_guard<std::mutex> hold(Lock);
        Quit = true;
    }
    Changed.notify_all();
    Keeper.join();  // it finishes the start and runs the jobs still queued on its way out
    if (!Usable) return;
    {
        std::unique_lock<std::shared_mutex> open(OpenLock);
        std::lock_guard<std::mutex> call(CallLock);
        if (DeviceOpen) LeaveOpen();
    }
    Current = nullptr;
    SDL_SetEventFilter(nullptr, nullptr);
    if (LeftOpen) return;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Nothing of ours is called from the device after this: the hooks are gone and SDL's
// audio thread, paused, only writes silence until the process ends or the next
// SdlAudio closes it.
void SdlAudio::LeaveOpen() {
    HaltingQuietly = true;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    HaltingQuietly = false;
    Mix_HookMusicFinished(nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    PauseMixerDevice();
    ActiveMusic = nullptr;
    DeviceOpen = false;
    LeftOpen = true;
}

bool SdlAudio::OpenDevice() {
    if (Mix_OpenAudioDevice(MixRate, AUDIO_S16SYS, 2, Settings.BufferFrames, nullptr, 0) != 0) return false;
    Mix_AllocateChannels(1);  // effects take turns on one channel
    Mix_HookMusicFinished(&SdlAudio::MusicFinished);
    Mix_ChannelFinished(&SdlAudio::ChannelFinished);
    Mix_RegisterEffect(MIX_CHANNEL_POST, &SdlAudio::CountMixed, nullptr, this);
    DeviceOpen = true;
    LastMixed = Clock::now().time_since_epoch().count();
    ++Opens;
    // After a lost device the music plays on; the synthesiser keeps its place.
    if (ActiveMusic && Mix_PlayMusic(ActiveMusic, 0) != 0) ActiveMusic = nullptr;
    return true;
}

void SdlAudio::CloseDevice() {
    HaltingQuietly = true;
    Mix_CloseAudio();
    HaltingQuietly = false;
    DeviceOpen = false;
    // A closed device's audio thread has ended, so no loss of it can come after this.
    Lost = false;
}

bool SdlAudio::IsDeviceOpen() {
    Started();
    std::shared_lock<std::shared_mutex> open(OpenLock);
    return DeviceOpen;
}

// SDL's pipewire driver does not always report a server that went away: its stream just
// stops asking for sound, and the game would stay silent for good. A device that asks
// for nothing is as lost as a removed one.
bool SdlAudio::Stalled() const {
    const Clock::time_point last{Clock::duration{LastMixed.load()}};
    return DeviceOpen && Clock::now() - last > Settings.StallLimit;
}

bool SdlAudio::IsDeviceStalled() {
    Started();
    std::shared_lock<std::shared_mutex> open(OpenLock);
    return Stalled();
}

// Touches the activity first, so the helper cannot close the device between the check
// here and the work.
bool SdlAudio::EnsureOpen() {
    {
        std::lock_guard<std::mutex> hold(Lock);
        LastActivity = Clock::now();
    }
    {
        std::shared_lock<std::shared_mutex> open(OpenLock);
        if (DeviceOpen && !Lost && !Stalled()) return true;
    }
    std::unique_lock<std::shared_mutex> open(OpenLock);
    std::lock_guard<std::mutex> call(CallLock);
    if (DeviceOpen && (Lost || Stalled())) CloseDevice();
    if (!DeviceOpen) OpenDevice();
    return DeviceOpen;
}

bool SdlAudio::WithDevice(const std::function<void()>& work) {
    return Started() && EnsureOpen() && IfOpen(work);
}

bool SdlAudio::IfOpen(const std::function<void()>& work, bool activity) {
    if (!Started()) return false;
    {
        std::shared_lock<std::shared_mutex> open(OpenLock);
        if (!DeviceOpen) return false;
        std::lock_guard<std::mutex> call(CallLock);
        work();
    }
    if (activity) Signal(true);
    return true;
}

bool SdlAudio::Beside(const std::function<void()>& work, bool open) {
    if (!Started() || (open && !EnsureOpen())) return false;
    std::shared_lock<std::shared_mutex> opening(OpenLock);
    if (open && !DeviceOpen) return false;
    work();
    return true;
}

void SdlAudio::Releasing(const std::function<void()>& work) {
    Started();
    std::shared_lock<std::shared_mutex> open(OpenLock);
    std::lock_guard<std::mutex> call(CallLock);
    work();
}

void SdlAudio::OnHelper(std::function<void()> job) {
    if (!Started()) {
        job();  // no helper without a device; the job then only frees
        return;
    }
    {
        std::lock_guard<std::mutex> hold(Lock);
        Jobs.push_back(std::move(job));
    }
    Changed.notify_all();
}

void SdlAudio::WaitForHelper() {
    if (!Started()) return;
    std::unique_lock<std::mutex> hold(Lock);
    Changed.wait(hold, [this] { return Jobs.empty() && !JobRunning; });
}

void SdlAudio::StartPlay(_Mix_Music* music, uint64_t endFrames) {
    HaltMusicQuietly();
    // The mixer counts nothing between the halt and the play, so the count is this play's.
    ++PlayNumber;
    MixedFrames = 0;
    EndFrames = endFrames;
    EndSeen = false;
    EndedPlay = 0;
    ActiveMusic = Mix_PlayMusic(music, 0) == 0 ? music : nullptr;
}

void SdlAudio::SetOutputTap(std::function<void(const int16_t*, size_t)> tap) {
    std::lock_guard<std::mutex> hold(TapLock);
    Tap = std::move(tap);
}

void SdlAudio::SetMusicActive(_Mix_Music* music) { ActiveMusic = music; }

void SdlAudio::HaltMusicQuietly() {
    HaltingQuietly = true;
    Mix_HaltMusic();
    HaltingQuietly = false;
    ActiveMusic = nullptr;
    EndedPlay = 0;  // an end not yet handed on belongs to the play just halted
}

void SdlAudio::FreeMusicQuietly(_Mix_Music* music) {
    HaltingQuietly = true;
    Mix_FreeMusic(music);
    HaltingQuietly = false;
}

void SdlAudio::SetMusicEndHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> hold(HandlerLock);
    EndHandler = std::move(handler);
}

void SdlAudio::Signal(bool activity) {
    {
        std::lock_guard<std::mutex> hold(Lock);
        Poked = true;
        if (activity) LastActivity = Clock::now();
    }
    Changed.notify_all();
}

// On SDL's audio thread, under its device lock, after each buffer is mixed.
void SdlAudio::CountMixed(int, void* stream, int length, void* self) {
    auto* audio = static_cast<SdlAudio*>(self);
    const uint64_t frames = static_cast<uint64_t>(length) / 4;  // 16-bit stereo
    audio->LastMixed = Clock::now().time_since_epoch().count();
    {
        std::lock_guard<std::mutex> hold(audio->TapLock);
        if (audio->Tap) audio->Tap(static_cast<const int16_t*>(stream), frames);
    }
    if (!Mix_PlayingMusic() || Mix_PausedMusic()) return;
    const uint64_t mixed = audio->MixedFrames.fetch_add(frames) + frames;
    if (mixed < audio->EndFrames) return;
    if (audio->EndSeen.exchange(true)) return;
    audio->EndedAt = mixed;
    audio->EndedPlay = audio->PlayNumber.load();
    audio->Signal(false);
}

// On SDL's audio thread when the synthesiser has gone quiet, or inside Mix_HaltMusic.
void SdlAudio::MusicFinished() {
    if (HaltingQuietly || !Current) return;
    if (!Current->EndSeen.exchange(true)) {
        Current->EndedAt = Current->MixedFrames.load();
        Current->EndedPlay = Current->PlayNumber.load();
    }
    Current->ActiveMusic = nullptr;
    Current->Signal(true);
}

void SdlAudio::ChannelFinished(int) {
    if (Current) Current->Signal(true);
}

bool SdlAudio::NothingPlays() {
    return (!Mix_PlayingMusic() || Mix_PausedMusic()) && Mix_Playing(-1) == 0;
}

void SdlAudio::CloseIfIdle() {
    std::unique_lock<std::shared_mutex> open(OpenLock);
    std::lock_guard<std::mutex> call(CallLock);
    if (!DeviceOpen || !NothingPlays()) return;
    {
        std::lock_guard<std::mutex> hold(Lock);
        if (Clock::now() < LastActivity + Settings.IdleDelay) return;
    }
    CloseDevice();
}

// The device's helper thread: runs the queued jobs, hands on the end of a play, and
// closes the device once nothing has played for a while. It sleeps until one of those
// is due; the mixer's hooks wake it, so it never polls.
void SdlAudio::KeepDevice() {
    StartUp();
    if (!Usable) return;
    std::unique_lock<std::mutex> hold(Lock);
    auto due = [this] { return Quit || Poked || !Jobs.empty() || EndedPlay.load() != 0; };
    while (true) {
        if (!Jobs.empty()) {
            auto job = std::move(Jobs.front());
            Jobs.pop_front();
            JobRunning = true;
            hold.unlock();
            job();
            hold.lock();
            JobRunning = false;
            Changed.notify_all();
            continue;
        }
        if (Quit) break;
        if (const uint64_t ended = EndedPlay.exchange(0); ended != 0 && ended == PlayNumber.load()) {
            hold.unlock();
            {
                std::lock_guard<std::mutex> calling(HandlerLock);
                if (EndHandler) EndHandler();
            }
            hold.lock();
            continue;
        }
        Poked = false;
        hold.unlock();
        bool idle;
        {
            std::shared_lock<std::shared_mutex> open(OpenLock);
            std::lock_guard<std::mutex> call(CallLock);
            idle = DeviceOpen && NothingPlays();
        }
        hold.lock();
        if (due()) continue;
        if (!idle) {
            Changed.wait(hold, due);
            continue;
        }
        const auto deadline = LastActivity + Settings.IdleDelay;
        if (Clock::now() < deadline) {
            Changed.wait_until(hold, deadline, due);
            continue;
        }
        hold.unlock();
        CloseIfIdle();
        hold.lock();
    }
}

}  // namespace zarn
