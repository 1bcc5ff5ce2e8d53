// The SDL backend as a module the desktop program loads once its first picture is on
// screen, so that SDL, SDL_mixer and what they pull in cost its start nothing.
#include <cstring>
#include <string_view>

#include "sound/sdl/sdl_audio.h"
#include "sound/sdl/sdl_music_backend.h"
#include "sound/sdl/sdl_wave_player.h"
#include "sound/sound_module.h"

namespace zarn {
namespace {

class SdlSoundBackend final : public SoundBackend {
public:
    SdlSoundBackend() : Player(Audio), Backend(Audio) {}

    WavePlayer& Wave() override { return Player; }
    MusicBackend& Music() override { return Backend; }
    void WhenStarted(std::function<void()> then) override { Audio.WhenStarted(std::move(then)); }
    void PrepareMusic() override { Backend.Prepare(); }

private:
    SdlAudio Audio;  // before what plays on it, and so gone after it
    SdlWavePlayer Player;
    SdlMusicBackend Backend;
};

}  // namespace
}  // namespace zarn

static_assert(std::string_view(ZARN_SOUND_MODULE_ENTRY) == "zarn_sound_module_v1", "the entry point's name");

extern "C" __attribute__((visibility("default"))) zarn::SoundBackend* zarn_sound_module_v1(const char* version) {
    if (version == nullptr || std::strcmp(version, ZARN_VERSION) != 0) return nullptr;
    return new zarn::SdlSoundBackend;
}
