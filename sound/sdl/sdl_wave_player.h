#pragma once
// Wave files on SDL_mixer: one effect at a time on one mixer channel. Each file is
// decoded the first time it is played and kept, since the slide sound comes every 50 ms.
#include <string>
#include <unordered_map>

#include "platform/sound_devices.h"
#include "sound/sdl/sdl_audio.h"

struct Mix_Chunk;

namespace zarn {

class SdlWavePlayer final : public WavePlayer {
public:
    explicit SdlWavePlayer(SdlAudio& audio) : Audio(audio) {}
    ~SdlWavePlayer() override;

    // Always returns at once and never plays a default sound. An empty path stops.
    bool Play(std::string_view path, uint32_t flags) override;
    void Stop() override;

private:
    Mix_Chunk* Decoded(const std::string& path);  // null when it cannot be played

    SdlAudio& Audio;
    std::unordered_map<std::string, Mix_Chunk*> Chunks;
};

}  // namespace zarn
