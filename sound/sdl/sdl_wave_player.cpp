#include "sound/sdl/sdl_wave_player.h"

#include <SDL_mixer.h>

#include <mutex>
#include <utility>
#include <vector>

#include "sound/effect_wave.h"

namespace zarn {

namespace {

constexpr int EffectChannel = 0;
constexpr uint32_t DeviceRate = MixRate;

// SDL_mixer keeps the buffer it converted in, sized for the widest form the samples
// took on the way (floats, in the larger channel count); the sound needs only its
// converted length.
void Trim(Mix_Chunk* chunk) {
    if (!chunk->allocated || chunk->alen == 0) return;
    if (void* kept = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(kept);
}

// SDL reads from our bytes only: it never opens a FIFO or a device itself.
Mix_Chunk* LoadChunk(const std::vector<uint8_t>& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (chunk) Trim(chunk);
    return chunk;
}

// On the helper thread.
void Free(SdlAudio& audio, Mix_Chunk* chunk) {
    if (chunk) audio.Releasing([chunk] { Mix_FreeChunk(chunk); });  // halts the channel that plays it, if any
}

// From the cue's thread: after the jobs queued before, so after any start that took it.
void FreeOnHelper(SdlAudio& audio, std::vector<Mix_Chunk*> chunks) {
    if (chunks.empty()) return;
    audio.OnHelper([&audio, chunks = std::move(chunks)] {
        for (Mix_Chunk* chunk : chunks) Free(audio, chunk);
    });
}

enum class Decode { Running, Done, Failed };

}  // namespace

// One version of one file. A file refused by its header is remembered too, so it is
// not read again each cue.
struct SdlWavePlayer::Effect {
    FileStamp Stamp;
    // Under the player's lock:
    Decode State = Decode::Running;
    Mix_Chunk* Chunk = nullptr;
    bool Retired = false;  // the file changed, or the player went: a decode still running frees its own
    bool Undecided = false;  // the device could not be opened for the decode: the next cue tries again
};

struct SdlWavePlayer::Shared {
    std::mutex Lock;
};

SdlWavePlayer::SdlWavePlayer(SdlAudio& audio) : Audio(audio), State(std::make_shared<Shared>()) {}

SdlWavePlayer::~SdlWavePlayer() {
    std::vector<Mix_Chunk*> chunks;
    {
        std::lock_guard<std::mutex> hold(State->Lock);
        for (auto& [path, effect] : Effects) {
            effect->Retired = true;
            if (effect->Chunk) chunks.push_back(std::exchange(effect->Chunk, nullptr));
        }
    }
    FreeOnHelper(Audio, std::move(chunks));
}

bool SdlWavePlayer::Play(std::string_view path, uint32_t flags) {
    if (path.empty()) {
        Stop();
        return false;
    }
    if (!Audio.HasDevice()) return false;
    EffectTurn& turn = Audio.Effect();
    if ((flags & SndNoStop) != 0 && turn.Busy()) return false;  // refused whatever the file holds, so it is not looked at
    std::shared_ptr<Effect> effect = Find(std::string(path));
    if (!effect) return false;
    const uint64_t cue = turn.Cue();
    Audio.OnHelper([&audio = Audio, state = State, effect = std::move(effect), cue] {
        EffectTurn& turn = audio.Effect();
        if (!turn.IsCurrent(cue)) return;  // stopped, or another cue came, meanwhile
        Mix_Chunk* chunk;
        {
            std::lock_guard<std::mutex> hold(state->Lock);
            chunk = effect->Chunk;  // the decode queued before this is done; a chunk taken from here is freed after it
        }
        const bool opened = chunk && audio.WithDevice([&] {
            turn.OnChannel(cue);
            EffectTurn::Replacing replacing;
            if (Mix_PlayChannel(EffectChannel, chunk, 0) != EffectChannel) turn.Failed(cue);
        });
        if (!opened) turn.Failed(cue);
    });
    return true;
}

void SdlWavePlayer::Stop() {
    Audio.Effect().Stop();
    Audio.OnHelper([&audio = Audio] { audio.IfOpen([] { Mix_HaltChannel(EffectChannel); }, false); });
}

// On the caller's thread: a stat each cue, and a look at the header of a file not seen
// before or changed since.
std::shared_ptr<SdlWavePlayer::Effect> SdlWavePlayer::Find(const std::string& path) {
    const std::optional<FileStamp> stamp = StampOf(path);
    auto known = Effects.find(path);
    if (known != Effects.end()) {
        if (stamp && known->second->Stamp == *stamp && !Undecided(*known->second)) return Playable(known->second);
        Retire(known->second);
        Effects.erase(known);
    }
    if (!stamp) return nullptr;
    return Playable(Effects.emplace(path, LookAt(path, *stamp)).first->second);
}

std::shared_ptr<SdlWavePlayer::Effect> SdlWavePlayer::LookAt(const std::string& path, const FileStamp& stamp) {
    auto effect = std::make_shared<Effect>();
    effect->Stamp = stamp;
    const bool fits = OpenEffectWave(path, DeviceRate, false).Verdict == WaveVerdict::Fits;
    effect->State = fits ? Decode::Running : Decode::Failed;
    if (fits) StartDecode(path, effect);
    return effect;
}

std::shared_ptr<SdlWavePlayer::Effect> SdlWavePlayer::Playable(const std::shared_ptr<Effect>& effect) {
    std::lock_guard<std::mutex> hold(State->Lock);
    return effect->State == Decode::Failed ? nullptr : effect;
}

bool SdlWavePlayer::Undecided(const Effect& effect) {
    std::lock_guard<std::mutex> hold(State->Lock);
    return effect.Undecided;
}

void SdlWavePlayer::Retire(const std::shared_ptr<Effect>& effect) {
    Mix_Chunk* chunk;
    {
        std::lock_guard<std::mutex> hold(State->Lock);
        effect->Retired = true;
        chunk = std::exchange(effect->Chunk, nullptr);
    }
    if (chunk) FreeOnHelper(Audio, {chunk});
}

// On the helper thread. The file is read and checked again: it may have changed since
// the cue looked at it, and only what was checked is handed to SDL.
void SdlWavePlayer::StartDecode(const std::string& path, std::shared_ptr<Effect> effect) {
    Audio.OnHelper([&audio = Audio, state = State, path, effect = std::move(effect)] {
        {
            std::lock_guard<std::mutex> hold(state->Lock);
            if (effect->Retired) return;
        }
        Mix_Chunk* chunk = nullptr;
        bool decided = true;  // SDL had the wave, or the check refused it
        {
            EffectWave wave = OpenEffectWave(path, DeviceRate, true);
            if (wave.Verdict == WaveVerdict::Fits) {
                decided = audio.Beside([&] { chunk = LoadChunk(wave.Bytes); }, true);
            }
        }
        bool kept;
        {
            std::lock_guard<std::mutex> hold(state->Lock);
            kept = !effect->Retired;
            if (kept) {
                effect->Chunk = chunk;
                effect->State = chunk ? Decode::Done : Decode::Failed;
                effect->Undecided = !decided;
            }
        }
        if (!kept) Free(audio, chunk);
    });
}

}  // namespace zarn
