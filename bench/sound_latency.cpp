// How long a cue takes to reach the output buffer: from the call that starts an effect
// to the mixer callback that first carries one of its samples. Our device, awake and
// closed for idleness (opened again by the cue), against SDL2_mixer opened plainly with
// the same 1024-sample buffer, in the same run. Iteration time is that latency (manual time); the device's own
// buffer, shown as buffer_ms, comes on top of it on real hardware.
//
// The first cue of a file decodes it as well: ours on the device's helper thread, the
// plain mixer on the cue's own (Mix_LoadWAV, then the play), each with a file of the
// same bytes at a new path each time.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sound/sdl/sdl_audio_probe.h"
#include "sound/sdl/sdl_wave_player.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::atomic<bool> Armed{false};
std::atomic<int64_t> HeardAt{0};  // steady clock ticks of the first loud callback

void NoteFirstSample(void*, Uint8* stream, int length) {
    if (!Armed) return;
    const int16_t* s = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < length / 2; ++i) {
        if (std::abs(int(s[i])) > 100) {
            HeardAt = Clock::now().time_since_epoch().count();
            Armed = false;
            return;
        }
    }
}

std::string WriteTone(const std::string& p) {
    const uint32_t samples = 4410;
    std::vector<int16_t> pcm(samples);
    for (uint32_t i = 0; i < samples; ++i) pcm[i] = int16_t(12000 * std::sin(i * 0.0627));
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<char*>(&v), 2); };
    std::ofstream out(p, std::ios::binary);
    out << "RIFF" << u32(36 + samples * 2) << "WAVEfmt " << u32(16) << u16(1) << u16(1)
        << u32(44100) << u32(88200) << u16(2) << u16(16) << "data" << u32(samples * 2);
    out.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
    return p;
}

const std::string& ToneFile() {
    static const std::string path = WriteTone("/tmp/zarn_bench_tone_" + std::to_string(::getpid()) + ".wav");
    return path;
}

// A file no cue has seen yet: the same tone at a new path.
std::string FreshTone(int64_t n) {
    return WriteTone("/tmp/zarn_bench_fresh_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".wav");
}

// Starts a cue and waits for the mixer to carry it; the seconds in between.
template <class Cue>
double Measure(Cue cue) {
    HeardAt = 0;
    Armed = true;
    auto start = Clock::now();
    cue();
    while (Armed && Clock::now() - start < 2s) std::this_thread::sleep_for(100us);
    if (Armed) return 2.0;
    Clock::time_point heard{Clock::duration(HeardAt.load())};
    return std::chrono::duration<double>(heard - start).count();
}

void BM_CuePlainMixer(benchmark::State& state) {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        state.SkipWithError("no audio device");
        return;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(ToneFile().c_str());
    if (zarn::SdlAudioSettings{}.BufferSamples != 1024) state.SkipWithError("compare equal buffers");
    Mix_SetPostMix(NoteFirstSample, nullptr);
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120 + 7 * (state.iterations() % 5)));
        state.SetIterationTime(Measure([&] { Mix_PlayChannel(0, chunk, 0); }));
    }
    state.counters["buffer_ms"] = 1024 * 1000.0 / 44100;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Arg 0: the device is open when the cue comes; 1: it was closed for idleness.
void BM_CueOurDevice(benchmark::State& state) {
    const bool asleep = state.range(0) == 1;
    zarn::SdlAudioSettings settings;
    settings.IdleDelay = asleep ? std::chrono::milliseconds(50) : std::chrono::hours(1);
    zarn::SdlAudio audio(settings);
    if (!audio.HasDevice()) {
        state.SkipWithError("no audio device");
        return;
    }
    zarn::SdlAudioProbe probe(audio);
    zarn::SdlWavePlayer player(audio);
    player.Play(ToneFile(), 0);  // decoded once, as in the game
    player.Stop();
    audio.WaitForHelper();
    audio.WithDevice([] { Mix_SetPostMix(NoteFirstSample, nullptr); });
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120 + 7 * (state.iterations() % 5)));
        while (asleep && probe.IsDeviceOpenNow()) std::this_thread::sleep_for(5ms);
        state.SetIterationTime(Measure([&] { player.Play(ToneFile(), zarn::SndAsync); }));
    }
    state.counters["buffer_ms"] = audio.BufferSamples() * 1000.0 / 44100;
    audio.WithDevice([] { Mix_SetPostMix(nullptr, nullptr); });
}

void BM_FirstCuePlainMixer(benchmark::State& state) {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        state.SkipWithError("no audio device");
        return;
    }
    Mix_SetPostMix(NoteFirstSample, nullptr);
    std::vector<Mix_Chunk*> chunks;
    for (auto _ : state) {
        const std::string path = FreshTone(state.iterations());
        std::this_thread::sleep_for(std::chrono::milliseconds(120 + 7 * (state.iterations() % 5)));
        state.SetIterationTime(Measure([&] {
            chunks.push_back(Mix_LoadWAV(path.c_str()));
            Mix_PlayChannel(0, chunks.back(), 0);
        }));
        std::remove(path.c_str());
    }
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BM_FirstCueOurDevice(benchmark::State& state) {
    zarn::SdlAudioSettings settings;
    settings.IdleDelay = std::chrono::hours(1);
    zarn::SdlAudio audio(settings);
    if (!audio.HasDevice()) {
        state.SkipWithError("no audio device");
        return;
    }
    zarn::SdlWavePlayer player(audio);
    audio.WithDevice([] { Mix_SetPostMix(NoteFirstSample, nullptr); });
    for (auto _ : state) {
        const std::string path = FreshTone(state.iterations());
        std::this_thread::sleep_for(std::chrono::milliseconds(120 + 7 * (state.iterations() % 5)));
        state.SetIterationTime(Measure([&] { player.Play(path, zarn::SndAsync); }));
        std::remove(path.c_str());
    }
    audio.WithDevice([] { Mix_SetPostMix(nullptr, nullptr); });
}

BENCHMARK(BM_CuePlainMixer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
// The plain mixer first: our device, at its end, leaves SDL's device open and paused.
BENCHMARK(BM_FirstCuePlainMixer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CueOurDevice)->Arg(0)->Arg(1)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstCueOurDevice)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::remove(ToneFile().c_str());
    return 0;
}
