#pragma once
// MIDI music on SDL_mixer (FluidSynth with a General MIDI soundfont), as the backend of
// the command-string music device.
//
// The synthesiser cannot be rewound: a halted piece played again goes on where it
// stopped. So every play from the start gets a piece built afresh from the file's bytes,
// kept in memory since the open. The next play's piece is built ahead on the device's
// helper thread, off the path of a key or a frame; the first is built only when asked
// for (Prepare) or at the first play, so a game with its music off never loads the
// soundfont at all.
//
// The operations only queue their work for the helper thread, which runs it in order:
// SDL_mixer's calls wait for its audio thread, and a key, a frame or the end must not.
//
// Building a piece costs some 8 ms of CPU. A piece shorter than LoopFloor would cost
// that at every loop (a quarter of a core for one of 31 ms), so one build plays it
// through as many times as fill the floor, the synthesiser looping it by itself, and
// the play, its end and its notice span them all.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "sound/music_backend.h"
#include "sound/sdl/sdl_audio.h"

struct _Mix_Music;

namespace zarn {

class SdlMusicBackend final : public MusicBackend {
public:
    static constexpr uint64_t DefaultLoopFloor = 10 * MixRate;  // samples: 10 s, a build per 10 s at most

    explicit SdlMusicBackend(SdlAudio& audio, uint64_t loopFloor = DefaultLoopFloor)
        : Audio(audio), LoopFloor(loopFloor) {}
    ~SdlMusicBackend() override;

    bool WaveCanPlay() override { return Audio.HasDevice(); }
    // Reads the file (a regular file of at most 4 MiB) and checks it is a MIDI file and
    // the soundfont is there; builds nothing yet.
    bool Load(const std::string& path) override;
    void Unload() override;
    bool CanPlay() override { return Bytes != nullptr; }
    void PlayFromStart() override;
    void Pause() override;
    void Resume() override;
    void Halt() override;
    void SetEndHandler(std::function<void()> handler) override;

    // Builds the next play's piece on the helper thread, unless one is built or building.
    void Prepare();
    bool IsPlaying();  // sounding now: neither paused, halted nor ended (waits for the audio thread)
    uint64_t PieceSamples() const { return EndSamples; }  // how long a play lasts, in mixed samples

private:
    _Mix_Music* TakeFresh();

    SdlAudio& Audio;
    const uint64_t LoopFloor;
    uint64_t EndSamples = 0;
    int Loops = 0;  // SDL_mixer's: the passes of the piece in one play, or 0 for one
    // The helper's alone, as are the SDL_mixer calls made for the operations.
    _Mix_Music* Piece = nullptr;  // the current play's, kept while it is paused
    uint64_t PausedInOpen = 0;    // the device's open count when the piece was paused

    std::mutex SpareLock;  // shared with the helper's build
    std::shared_ptr<const std::vector<uint8_t>> Bytes;
    _Mix_Music* Spare = nullptr;
    bool Building = false;
};

}  // namespace zarn
