#include "sound/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdlib>

#include "platform/data_files.h"

namespace zarn {

namespace {

constexpr auto KeeperPoll = std::chrono::milliseconds(100);

SdlAudio* Current = nullptr;  // SDL_mixer's hooks are process-wide, as is this device
thread_local bool HaltingQuietly = false;

// SDL_mixer finds its audio device only by id; it is the one we just opened.
uint32_t FindOpenDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    }
    return 0;
}

}  // namespace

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
    // Without this SDL takes SIGINT and SIGTERM for itself and Ctrl+C stops working.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, Settings.BufferFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Open = true;
    Mix_AllocateChannels(1);  // effects take turns on one channel
    for (const std::string& path : Settings.SoundFonts) {
        if (IsRegularFile(path)) {
            FoundSoundFont = path;
            Mix_SetSoundFonts(path.c_str());
            break;
        }
    }
    Current = this;
    Mix_HookMusicFinished(&SdlAudio::MusicFinished);
    DeviceId = FindOpenDevice();
    LastActivity = std::chrono::steady_clock::now();
    Keeper = std::thread([this] { KeepDevice(); });
}

SdlAudio::~SdlAudio() {
    if (!Open) return;
    {
        std::lock_guard<std::mutex> hold(Lock);
        Quit = true;
    }
    Changed.notify_all();
    Keeper.join();  // it wakes the device on its way out
    Mix_HookMusicFinished(nullptr);
    Current = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::MusicFinished() {
    // Runs on SDL's audio thread under its device lock, or inside Mix_HaltMusic.
    if (HaltingQuietly || !Current) return;
    Current->MusicEnded = true;
    Current->Changed.notify_all();
}

bool SdlAudio::IsAsleep() {
    std::lock_guard<std::mutex> hold(Lock);
    return Asleep;
}

void SdlAudio::WithDevice(const std::function<void()>& work) {
    if (!Open) return;
    std::unique_lock<std::mutex> hold(Lock);
    if (Asleep) {
        // The helper holds SDL's device lock, so it does the work itself and only then
        // lets the audio thread go: a cue is in the very first buffer mixed after sleep.
        WakeWork = &work;
        WakeWanted = true;
        Changed.notify_all();
        Changed.wait(hold, [this] { return !Asleep; });
    } else {
        work();
    }
    LastActivity = std::chrono::steady_clock::now();
}

void SdlAudio::HaltMusicQuietly() {
    HaltingQuietly = true;
    Mix_HaltMusic();
    HaltingQuietly = false;
    MusicActive = false;
    MusicEnded = false;  // an end not yet handed on belongs to the play just halted
}

void SdlAudio::FreeMusicQuietly(_Mix_Music* music) {
    HaltMusicQuietly();
    HaltingQuietly = true;
    Mix_FreeMusic(music);
    HaltingQuietly = false;
}

void SdlAudio::SetMusicEndHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> hold(HandlerLock);
    EndHandler = std::move(handler);
}

bool SdlAudio::NothingPlays() { return !MusicActive && Mix_Playing(-1) == 0; }

// Parking the audio thread on SDL's own device lock is what stops its wake-ups; pausing
// the device alone only makes it write silence at the same rate.
void SdlAudio::Sleep() {
    SDL_PauseAudioDevice(DeviceId, 1);
    SDL_LockAudioDevice(DeviceId);
    Asleep = true;
}

void SdlAudio::Wake() {
    if (WakeWork) (*WakeWork)();
    WakeWork = nullptr;
    SDL_PauseAudioDevice(DeviceId, 0);
    SDL_UnlockAudioDevice(DeviceId);
    Asleep = false;
    WakeWanted = false;
    LastActivity = std::chrono::steady_clock::now();
    Changed.notify_all();
}

// The device's helper thread: hands on the end of a piece and puts the device to
// sleep once nothing has played for a while. SDL's lock must be released by the
// thread that took it, so this thread alone sleeps and wakes the device.
void SdlAudio::KeepDevice() {
    std::unique_lock<std::mutex> hold(Lock);
    while (!Quit) {
        if (Asleep) {
            Changed.wait(hold, [this] { return Quit || WakeWanted; });
            Wake();
            continue;
        }
        Changed.wait_for(hold, KeeperPoll, [this] { return Quit || MusicEnded.load(); });
        if (MusicEnded.exchange(false)) {
            MusicActive = false;
            hold.unlock();
            {
                std::lock_guard<std::mutex> calling(HandlerLock);
                if (EndHandler) EndHandler();
            }
            hold.lock();
            continue;
        }
        auto now = std::chrono::steady_clock::now();
        if (!NothingPlays()) {
            LastActivity = now;
        } else if (DeviceId != 0 && now - LastActivity >= Settings.IdleDelay && !Quit) {
            Sleep();
        }
    }
    if (Asleep) Wake();
}

}  // namespace zarn
