#pragma once
// Wave files on SDL_mixer: one effect at a time on one mixer channel. Each file is
// decoded once and kept, since the slide sound comes every 50 ms, until the file on
// disk changes.
//
// A cue must never wait, neither for a decode nor for SDL's audio thread: a file's first
// cue only checks its header (effect_wave.h), which answers whether it can play at all,
// and the decode, the start and the stop run on the device's helper thread, in the order
// they were asked for, so a start always finds its file's decode done. Whether the
// channel plays is kept on our side (effect_turn.h): a start not yet made counts as a
// sound that plays, so a cue that may not interrupt one is refused, and a stop cancels it.
//
// The player's lock is never held across a call of SDL.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sound_devices.h"
#include "sound/effect_wave.h"
#include "sound/sdl/sdl_audio.h"

struct Mix_Chunk;

namespace zarn {

class SdlWavePlayer final : public WavePlayer {
public:
    explicit SdlWavePlayer(SdlAudio& audio);
    ~SdlWavePlayer() override;

    // Always returns at once and never plays a default sound. An empty path stops.
    bool Play(std::string_view path, uint32_t flags) override;
    void Stop() override;

private:
    struct Effect;
    struct Shared;

    std::shared_ptr<Effect> Find(const std::string& path);  // null when it cannot be played
    std::shared_ptr<Effect> LookAt(const std::string& path, const FileStamp& stamp);
    std::shared_ptr<Effect> Playable(const std::shared_ptr<Effect>& effect);
    void StartDecode(const std::string& path, std::shared_ptr<Effect> effect);
    void Retire(const std::shared_ptr<Effect>& effect);
    bool Undecided(const Effect& effect);

    SdlAudio& Audio;
    std::unordered_map<std::string, std::shared_ptr<Effect>> Effects;  // the caller's thread only
    std::shared_ptr<Shared> State;  // shared with the decodes, which may outlive the player
};

}  // namespace zarn
