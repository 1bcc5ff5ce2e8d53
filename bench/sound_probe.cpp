// A process that holds the sound devices open, for measuring from outside:
//   sound_probe idle-ours <midi>    our devices, the piece loaded, nothing playing
//   sound_probe idle-plain <midi>   SDL2_mixer opened plainly (1024 frames), the piece loaded
//   sound_probe render <midi>       plays the piece once through our backend and exits
// The idle modes run until they are sent SIGTERM. bench/sound_idle.sh drives them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "sound/sdl/sdl_audio.h"
#include "sound/sdl/sdl_music_backend.h"
#include "sound/sdl/sdl_wave_player.h"

namespace {

int IdleOurs(const char* midi) {
    zarn::SdlAudio audio;
    zarn::SdlWavePlayer player(audio);
    zarn::SdlMusicBackend music(audio);
    if (!audio.IsOpen() || !music.Load(midi)) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    while (true) ::pause();
}

int IdlePlain(const char* midi) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        return 1;
    }
    Mix_SetSoundFonts(zarn::DefaultSoundFonts().front().c_str());
    if (!Mix_LoadMUS(midi)) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    while (true) ::pause();
}

int Render(const char* midi) {
    zarn::SdlAudio audio;
    zarn::SdlMusicBackend music(audio);
    std::atomic<bool> ended{false};
    music.SetEndHandler([&] { ended = true; });
    if (!music.Load(midi)) return 1;
    auto start = std::chrono::steady_clock::now();
    music.PlayFromStart();
    while (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::printf("ended after %.1f s of wall time\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_probe idle-ours|idle-plain|render <midi>\n");
        return 2;
    }
    if (!std::strcmp(argv[1], "idle-ours")) return IdleOurs(argv[2]);
    if (!std::strcmp(argv[1], "idle-plain")) return IdlePlain(argv[2]);
    if (!std::strcmp(argv[1], "render")) return Render(argv[2]);
    return 2;
}
