#include "sound/sdl/sdl_wave_player.h"

#include <SDL_mixer.h>

#include "sound/sound_file.h"

namespace zarn {

namespace {
constexpr int EffectChannel = 0;
}

SdlWavePlayer::~SdlWavePlayer() {
    Audio.Releasing([this] {
        for (auto& [path, chunk] : Chunks) {
            if (chunk) Mix_FreeChunk(chunk);  // halts the channel that plays it, if any
        }
    });
}

Mix_Chunk* SdlWavePlayer::Decoded(const std::string& path) {
    auto known = Chunks.find(path);
    if (known != Chunks.end()) return known->second;
    // A file that does not decode is remembered too, so it is not read again each cue.
    // SDL reads from our bytes only: it never opens a FIFO or a device itself.
    Mix_Chunk* chunk = nullptr;
    if (auto bytes = ReadSoundFile(path, MaxWaveFileBytes)) {
        SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (source) chunk = Mix_LoadWAV_RW(source, 1);
    }
    Chunks.emplace(path, chunk);
    return chunk;
}

bool SdlWavePlayer::Play(std::string_view path, uint32_t flags) {
    if (path.empty()) {
        Stop();
        return false;
    }
    bool started = false;
    Audio.WithDevice([&] {
        Mix_Chunk* chunk = Decoded(std::string(path));
        if (!chunk) return;
        if ((flags & SndNoStop) && Mix_Playing(EffectChannel)) return;
        started = Mix_PlayChannel(EffectChannel, chunk, 0) == EffectChannel;
    });
    return started;
}

void SdlWavePlayer::Stop() {
    Audio.WithDevice([] { Mix_HaltChannel(EffectChannel); });
}

}  // namespace zarn
