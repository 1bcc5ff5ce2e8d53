#pragma once
// MIDI music on SDL_mixer (FluidSynth with a General MIDI soundfont), as the backend of
// the command-string music device.
#include "sound/music_backend.h"
#include "sound/sdl/sdl_audio.h"

struct _Mix_Music;

namespace zarn {

class SdlMusicBackend final : public MusicBackend {
public:
    explicit SdlMusicBackend(SdlAudio& audio) : Audio(audio) {}
    ~SdlMusicBackend() override;

    bool WaveCanPlay() override { return Audio.IsOpen(); }
    bool Load(const std::string& path) override;  // MIDI files only
    void Unload() override;
    bool CanPlay() override { return Piece != nullptr; }
    void PlayFromStart() override;
    void Pause() override;
    void Resume() override;
    void Halt() override;
    void SetEndHandler(std::function<void()> handler) override;

    bool IsPlaying();  // sounding now: neither paused, halted nor ended

private:
    SdlAudio& Audio;
    _Mix_Music* Piece = nullptr;
};

}  // namespace zarn
