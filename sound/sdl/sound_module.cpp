// The SDL backend as a module the desktop program loads once its first picture is on
// screen, so that SDL, SDL_mixer and what they pull in cost its start nothing.
#include <chrono>
#include <cstring>
#include <memory>
#include <string_view>

#include "sound/sdl/end_within.h"
#include "sound/sdl/sdl_audio.h"
#include "sound/sdl/sdl_music_backend.h"
#include "sound/sdl/sdl_wave_player.h"
#include "sound/sound_module.h"

namespace zarn {
namespace {

// The program ends some tens of milliseconds after its last window; a player who closes
// it or a session that ends it waits no more than a tenth of a second in all.
constexpr std::chrono::milliseconds EndLimit{50};

class SdlSoundBackend final : public SoundBackend {
public:
    SdlSoundBackend() : Own(std::make_unique<Parts>()) {}
    ~SdlSoundBackend() override { End(); }

    WavePlayer& Wave() override { return Own->Player; }
    MusicBackend& Music() override { return Own->Backend; }
    void WhenStarted(std::function<void()> then) override { Own->Audio.WhenStarted(std::move(then)); }
    void PrepareMusic() override { Own->Backend.Prepare(); }
    bool End() override { return !Own || EndWithin(std::move(Own), EndLimit); }

private:
    struct Parts {
        SdlAudio Audio;  // before what plays on it, and so gone after it
        SdlWavePlayer Player{Audio};
        SdlMusicBackend Backend{Audio};
    };
    std::unique_ptr<Parts> Own;
};

}  // namespace
}  // namespace zarn

static_assert(std::string_view(ZARN_SOUND_MODULE_ENTRY) == "zarn_sound_module_v2", "the entry point's name");

extern "C" __attribute__((visibility("default"))) zarn::SoundBackend* zarn_sound_module_v2(const char* version) {
    if (version == nullptr || std::strcmp(version, ZARN_VERSION) != 0) return nullptr;
    return new zarn::SdlSoundBackend;
}
