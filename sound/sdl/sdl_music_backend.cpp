#include "sound/sdl/sdl_music_backend.h"

#include <SDL_mixer.h>
#include <dlfcn.h>

#include <utility>

#include "sound/midi_length.h"
#include "sound/sound_file.h"
#include "sound/sound_refusal.h"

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

_Mix_Music* BuildPiece(const std::vector<uint8_t>& bytes) {
    LimitSynthThreads();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return source ? Mix_LoadMUSType_RW(source, MUS_MID, 1) : nullptr;
}

void FreeBeside(SdlAudio& audio, _Mix_Music* piece) {
    if (piece) audio.Beside([piece] { SdlAudio::FreeMusicQuietly(piece); }, false);
}

}  // namespace

SdlMusicBackend::~SdlMusicBackend() {
    SetEndHandler(nullptr);
    Unload();
    Audio.WaitForHelper();
}

bool SdlMusicBackend::Load(const std::string& path) {
    Unload();
    if (!Audio.HasDevice() || Audio.SoundFont().empty()) return false;  // no soundfont: no music, rather than noise
    FileTrouble trouble;
    auto bytes = ReadSoundFile(path, MaxMidiFileBytes, &trouble);
    if (!bytes) {
        TellSoundRefusal(SoundRefusal::MusicFile, AbsolutePath(path), MusicFileWords(trouble));
        return false;
    }
    const MidiLoopBounds bounds{MixRate, static_cast<uint64_t>(Audio.BufferSamples()), MostMidiEvents,
                                MostMidiEventsTogether};
    const auto samples = MidiLoopSamples(*bytes, bounds);
    if (!samples) {
        TellSoundRefusal(SoundRefusal::MusicFile, AbsolutePath(path), NotAPieceWords);
        return false;
    }
    // SDL_mixer 2.6's synthesiser plays a piece `loops` times; a version that plays it
    // once more is cut by the count at the end of the play.
    const uint64_t passes = *samples >= LoopFloor ? 1 : (LoopFloor + *samples - 1) / *samples;
    Loops = passes > 1 ? static_cast<int>(passes) : 0;
    EndSamples = *samples * passes;
    std::lock_guard<std::mutex> hold(SpareLock);
    Bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    return true;
}

// The pieces are let go of on the helper, after whatever was queued before.
void SdlMusicBackend::Unload() {
    Halt();
    {
        std::lock_guard<std::mutex> hold(SpareLock);
        Bytes.reset();  // a build under way sees it and frees what it built
    }
    Audio.OnHelper([this] {
        _Mix_Music* spare;
        {
            std::lock_guard<std::mutex> hold(SpareLock);
            spare = std::exchange(Spare, nullptr);
        }
        FreeBeside(Audio, spare);
        FreeBeside(Audio, std::exchange(Piece, nullptr));
    });
}

void SdlMusicBackend::Prepare() {
    std::lock_guard<std::mutex> hold(SpareLock);
    if (!Bytes || Spare || Building) return;
    Building = true;
    Audio.OnHelper([this, bytes = Bytes] {
        _Mix_Music* built = nullptr;
        Audio.Beside([&] { built = BuildPiece(*bytes); }, true);
        std::lock_guard<std::mutex> done(SpareLock);
        Building = false;
        if (bytes == Bytes && !Spare) {
            Spare = built;
        } else {
            FreeBeside(Audio, built);  // the file was closed meanwhile
        }
    });
}

// On the helper. The spare when one is built; otherwise a piece built here, even when a
// build is queued behind this job: waiting for it would wait for ever.
_Mix_Music* SdlMusicBackend::TakeFresh() {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    {
        std::lock_guard<std::mutex> hold(SpareLock);
        if (_Mix_Music* spare = std::exchange(Spare, nullptr)) return spare;
        bytes = Bytes;
    }
    _Mix_Music* fresh = nullptr;
    if (bytes) Audio.Beside([&] { fresh = BuildPiece(*bytes); }, true);
    return fresh;
}

// Each operation below is queued for the helper and run there in order: SDL_mixer's
// calls wait for its audio thread, which may be synthesising a dense stretch for tens of
// milliseconds, and a key or a frame must not wait with it.
void SdlMusicBackend::PlayFromStart() {
    if (!Bytes) return;
    Audio.OnHelper([this, end = EndSamples, loops = Loops] {
        _Mix_Music* fresh = TakeFresh();
        if (!fresh) return;
        _Mix_Music* used = std::exchange(Piece, fresh);
        Audio.WithDevice([&] { Audio.StartPlay(fresh, end, loops); });
        FreeBeside(Audio, used);
        Prepare();
    });
}

void SdlMusicBackend::Pause() {
    Audio.OnHelper([this] {
        Audio.IfOpen([this] {
            Mix_PauseMusic();
            Audio.SetMusicActive(nullptr);
        });
        PausedInOpen = Audio.OpenCount();
    });
}

void SdlMusicBackend::Resume() {
    Audio.OnHelper([this, loops = Loops] {
        if (!Piece) return;
        Audio.WithDevice([&] {
            if (Audio.OpenCount() != PausedInOpen) {
                // The device was closed while the piece was paused; its synthesiser kept
                // the place, and a new play on the new device goes on from there.
                Mix_PlayMusic(Piece, loops);
            } else {
                Mix_ResumeMusic();
            }
            Audio.SetMusicActive(Mix_PlayingMusic() && !Mix_PausedMusic() ? Piece : nullptr, loops);
        });
    });
}

void SdlMusicBackend::Halt() {
    Audio.OnHelper([this] { Audio.IfOpen([this] { Audio.HaltMusicQuietly(); }); });
}

void SdlMusicBackend::SetEndHandler(std::function<void()> handler) {
    Audio.SetMusicEndHandler(std::move(handler));
}

bool SdlMusicBackend::IsPlaying() {
    bool playing = false;
    Audio.IfOpen([&] { playing = Mix_PlayingMusic() && !Mix_PausedMusic(); }, false);
    return playing;
}

}  // namespace zarn
