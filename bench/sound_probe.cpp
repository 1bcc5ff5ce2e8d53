// A process that holds the sound devices open, for measuring from outside:
//   sound_probe idle-ours <midi>    our devices, the piece loaded, nothing playing
//   sound_probe idle-plain <midi>   SDL2_mixer opened plainly (1024 samples), the piece loaded
//   sound_probe play-ours <midi>    our devices, the piece playing and looping as the frame loops it
//   sound_probe play-plain <midi>   SDL2_mixer opened plainly (1024 samples), the piece looping
//   sound_probe render <midi>       plays the piece once through our backend and exits
//   sound_probe repeat <midi>       plays the piece to its end and loops it once, as the frame
//                                   does: prints the silence between the two plays and the
//                                   cost of building a piece afresh
//   sound_probe wait <midi>         plays the piece, looping, for 5 s and asks the device every
//                                   5 ms whether it plays, as a pause from a key would: prints
//                                   the longest wait for the audio thread, or that the file
//                                   was refused
// The idle and play modes run until they are sent SIGTERM. bench/sound_idle.sh drives them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound/sdl/sdl_audio_probe.h"
#include "sound/sdl/sdl_music_backend.h"
#include "sound/sdl/sdl_wave_player.h"

namespace {

int IdleOurs(const char* midi) {
    zarn::SdlAudio audio;
    zarn::SdlWavePlayer player(audio);
    zarn::SdlMusicBackend music(audio);
    if (!audio.HasDevice() || !music.Load(midi)) return 1;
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

int PlayOurs(const char* midi) {
    zarn::SdlAudio audio;
    zarn::SdlMusicBackend music(audio);
    if (!audio.HasDevice() || !music.Load(midi)) return 1;
    // The frame restarts the piece on the GUI thread when its end is reported; a flag and
    // the main thread stand in for that here.
    std::atomic<bool> ended{false};
    music.SetEndHandler([&] {
        ended = true;
        ended.notify_one();
    });
    music.PlayFromStart();
    std::printf("ready\n");
    std::fflush(stdout);
    while (true) {
        ended.wait(false);
        ended = false;
        music.PlayFromStart();
    }
}

int PlayPlain(const char* midi) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        return 1;
    }
    Mix_SetSoundFonts(zarn::DefaultSoundFonts().front().c_str());
    Mix_Music* music = Mix_LoadMUS(midi);
    if (!music || Mix_PlayMusic(music, -1) != 0) return 1;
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

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int Repeat(const char* midi) {
    zarn::SdlAudio audio;
    zarn::SdlMusicBackend music(audio);
    if (!music.Load(midi)) return 1;
    std::mutex lock;
    std::vector<int16_t> loudness;  // the loudest sample of each buffer
    zarn::SdlAudioProbe probe(audio);
    probe.SetOutputTap([&](const int16_t* pcm, size_t samples) {
        int16_t loudest = 0;
        for (size_t i = 0; i < 2 * samples; ++i) loudest = std::max<int16_t>(loudest, int16_t(std::abs(pcm[i])));
        std::lock_guard<std::mutex> hold(lock);
        loudness.push_back(loudest);
    });
    std::atomic<bool> ended{false};
    music.SetEndHandler([&] { ended = true; });
    auto t0 = std::chrono::steady_clock::now();
    music.PlayFromStart();  // nothing prepared: the piece is built here
    auto t1 = std::chrono::steady_clock::now();
    while (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    auto t2 = std::chrono::steady_clock::now();
    music.Halt();
    music.PlayFromStart();  // as the frame's restart: the next piece was built ahead
    auto t3 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::lock_guard<std::mutex> hold(lock);
    // The longest run of silent buffers after the music first sounded.
    size_t first = 0;
    while (first < loudness.size() && loudness[first] < 4) ++first;
    size_t longest = 0, run = 0;
    for (size_t i = first; i < loudness.size(); ++i) {
        run = loudness[i] < 4 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    std::printf("end reported after %.0f ms of wall time\n", Ms(t2 - t1));
    std::printf("longest silence after the music began: %.0f ms\n", longest * audio.BufferSamples() * 1000.0 / zarn::MixRate);
    std::printf("first play, piece built on the caller: %.1f ms\n", Ms(t1 - t0));
    std::printf("restart, piece built ahead: %.1f ms\n", Ms(t3 - t2));
    return 0;
}

// The longest time a call from this thread waited for the device while the piece played.
int Wait(const char* midi) {
    zarn::SdlAudio audio;
    zarn::SdlMusicBackend music(audio);
    if (!audio.HasDevice()) return 1;
    if (!music.Load(midi)) {
        std::printf("refused: the file does not open\n");
        return 0;
    }
    std::atomic<bool> ended{false};
    music.SetEndHandler([&] { ended = true; });
    music.PlayFromStart();
    std::chrono::steady_clock::duration longest{};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        if (ended.exchange(false)) music.PlayFromStart();
        const auto asked = std::chrono::steady_clock::now();
        music.IsPlaying();
        longest = std::max(longest, std::chrono::steady_clock::now() - asked);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("longest wait for the audio thread: %.1f ms\n", Ms(longest));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_probe idle-ours|idle-plain|play-ours|play-plain|render|repeat|wait <midi>\n");
        return 2;
    }
    if (!std::strcmp(argv[1], "idle-ours")) return IdleOurs(argv[2]);
    if (!std::strcmp(argv[1], "idle-plain")) return IdlePlain(argv[2]);
    if (!std::strcmp(argv[1], "play-ours")) return PlayOurs(argv[2]);
    if (!std::strcmp(argv[1], "play-plain")) return PlayPlain(argv[2]);
    if (!std::strcmp(argv[1], "render")) return Render(argv[2]);
    if (!std::strcmp(argv[1], "repeat")) return Repeat(argv[2]);
    if (!std::strcmp(argv[1], "wait")) return Wait(argv[2]);
    return 2;
}
