#include "sound/sdl/sdl_music_backend.h"

#include <SDL_mixer.h>
#include <dlfcn.h>

namespace zarn {

namespace {

// FluidSynth parallelises its soundfont load with OpenMP, and the runtime then keeps a
// thread per core for the rest of the run. One piece needs none of them. The runtime
// read OMP_NUM_THREADS when the program started, so the limit is set for the loading
// thread through the runtime itself, found at run time so we need not link it.
void LimitSynthThreads() {
    using SetThreads = void (*)(int);
    static auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (set) set(1);
}

}  // namespace

SdlMusicBackend::~SdlMusicBackend() {
    SetEndHandler(nullptr);
    Unload();
}

bool SdlMusicBackend::Load(const std::string& path) {
    Unload();
    if (Audio.SoundFont().empty()) return false;  // no soundfont: no music, rather than noise
    Audio.WithDevice([&] {
        LimitSynthThreads();
        Piece = Mix_LoadMUS(path.c_str());
        if (Piece && Mix_GetMusicType(Piece) != MUS_MID) {
            Mix_FreeMusic(Piece);
            Piece = nullptr;
        }
    });
    return Piece != nullptr;
}

void SdlMusicBackend::Unload() {
    if (!Piece) return;
    Audio.WithDevice([this] { Audio.FreeMusicQuietly(Piece); });
    Piece = nullptr;
}

// SDL_mixer cannot rewind or seek a MIDI piece, so "from the start" is a halt and a
// fresh play.
void SdlMusicBackend::PlayFromStart() {
    if (!Piece) return;
    Audio.WithDevice([this] {
        Audio.HaltMusicQuietly();
        Audio.SetMusicActive(Mix_PlayMusic(Piece, 0) == 0);
    });
}

void SdlMusicBackend::Pause() {
    Audio.WithDevice([this] {
        Mix_PauseMusic();
        Audio.SetMusicActive(false);
    });
}

void SdlMusicBackend::Resume() {
    Audio.WithDevice([this] {
        Mix_ResumeMusic();
        Audio.SetMusicActive(Mix_PlayingMusic() != 0);
    });
}

void SdlMusicBackend::Halt() {
    Audio.WithDevice([this] { Audio.HaltMusicQuietly(); });
}

void SdlMusicBackend::SetEndHandler(std::function<void()> handler) {
    Audio.SetMusicEndHandler(std::move(handler));
}

bool SdlMusicBackend::IsPlaying() {
    bool playing = false;
    Audio.WithDevice([&] { playing = Mix_PlayingMusic() && !Mix_PausedMusic(); });
    return playing;
}

}  // namespace zarn
