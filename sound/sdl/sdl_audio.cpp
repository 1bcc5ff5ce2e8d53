#include "sound/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "sound/sdl/quiet_halt.h"
#include "sound/sound_file.h"

namespace zarn {

namespace {

// A soundfont that is there but cannot be read would leave the music silent, so it
// must at least open and carry the soundfont's RIFF form.
bool ReadsAsSoundFont(const std::string& path) {
    auto head = ReadSoundFileStart(path, 12);
    return head && LooksLikeSoundFont(*head);
}

}  // namespace

std::vector<std::string> DefaultSoundFonts() {
    std::vector<std::string> places;
    if (const char* chosen = std::getenv("SDL_SOUNDFONTS"); chosen && *chosen) {
        places.push_back(chosen);
    }
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf2/TimGM6mb.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                             "/usr/share/soundfonts/default.sf2"}) {
        places.push_back(path);
    }
    return places;
}

SdlAudio::SdlAudio(SdlAudioSettings settings)
    : Buffer(settings.BufferSamples),
      SoundFonts(std::move(settings.SoundFonts)),
      Device(settings, {&SdlAudio::MusicFinished, &SdlAudio::ChannelFinished, &SdlAudio::AfterMix, this}),
      Helper(*this) {
    Helper.Start();
}

SdlAudio::~SdlAudio() {
    Helper.Finish();
    if (!Helper.WaitStarted()) return;
    Device.End();
}

// On the helper thread, first.
bool SdlAudio::StartUp() {
    const bool usable = Device.Start();
    if (!usable) {
        TellSoundRefusal(SoundRefusal::NoDevice, "", SDL_GetError());
    }
    for (const std::string& path : SoundFonts) {
        if (usable && ReadsAsSoundFont(path)) {
            FoundSoundFont = path;
            Mix_SetSoundFonts(path.c_str());
            break;
        }
    }
    if (usable && FoundSoundFont.empty() && SoundDebugWanted()) {
        TellSoundRefusal(SoundRefusal::NoSoundFont, "", SoundFontSearchWords(SoundFonts));
    }
    Device.Touch();
    return usable;
}

bool SdlAudio::HasDevice() { return Helper.WaitStarted(); }

const std::string& SdlAudio::SoundFont() {
    Helper.WaitStarted();
    return FoundSoundFont;
}

void SdlAudio::WhenStarted(std::function<void()> then) { Helper.WhenStarted(std::move(then)); }

bool SdlAudio::WithDevice(const std::function<void()>& work) {
    return Helper.WaitStarted() && Device.EnsureOpen() && IfOpen(work);
}

bool SdlAudio::IfOpen(const std::function<void()>& work, bool activity) {
    if (!Helper.WaitStarted() || !Device.IfOpen(work)) return false;
    if (activity) Signal(true);
    return true;
}

bool SdlAudio::Beside(const std::function<void()>& work, bool open) {
    return Helper.WaitStarted() && Device.Beside(work, open);
}

void SdlAudio::Releasing(const std::function<void()>& work) {
    Helper.WaitStarted();
    Device.Releasing(work);
}

void SdlAudio::OnHelper(std::function<void()> job) {
    if (!Helper.WaitStarted()) {
        job();  // no helper without a device; the job then only frees
        return;
    }
    Helper.Post(std::move(job));
}

void SdlAudio::WaitForHelper() {
    if (Helper.WaitStarted()) Helper.WaitForJobs();
}

void SdlAudio::StartPlay(_Mix_Music* music, uint64_t endSamples, int loops) {
    HaltMusicQuietly();
    // The mixer counts nothing between the halt and the play, so the count is this play's.
    Music.NewPlay(endSamples);
    Device.SetActiveMusic(Mix_PlayMusic(music, loops) == 0 ? music : nullptr, loops);
}

void SdlAudio::HaltMusicQuietly() {
    {
        QuietHalt quiet;
        Mix_HaltMusic();
    }
    Device.SetActiveMusic(nullptr);
    Music.ForgetEnd();
}

void SdlAudio::FreeMusicQuietly(_Mix_Music* music) {
    QuietHalt quiet;
    Mix_FreeMusic(music);
}

void SdlAudio::Signal(bool activity) {
    if (activity) Device.Touch();
    Helper.Poke();
}

// On SDL's audio thread, under its device lock, after each buffer is mixed.
void SdlAudio::AfterMix(int, void* stream, int length, void* self) {
    auto* audio = static_cast<SdlAudio*>(self);
    const uint64_t samples = static_cast<uint64_t>(length) / 4;  // 16-bit stereo
    audio->Device.NoteMixed();
    audio->Tap.Hand(static_cast<const int16_t*>(stream), samples);
    if (!Mix_PlayingMusic() || Mix_PausedMusic()) return;
    if (audio->Music.CountMixed(samples)) audio->Signal(false);
}

// On SDL's audio thread when the synthesiser has gone quiet, or inside Mix_HaltMusic.
void SdlAudio::MusicFinished(void* self) {
    if (QuietHalt::OnThisThread()) return;
    auto* audio = static_cast<SdlAudio*>(self);
    audio->Music.SynthesiserEnded();
    audio->Device.SetActiveMusic(nullptr);
    audio->Signal(true);
}

void SdlAudio::ChannelFinished(int, void* self) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->Turn.ChannelEnded();
    audio->Signal(true);
}

}  // namespace zarn
