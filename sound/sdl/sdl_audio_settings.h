#pragma once
// How the SDL_mixer output device is opened and kept.
//
// Lengths of sound are counted in samples: one sample here is one instant of the output
// at MixRate, a stereo pair of 16-bit values.
#include <chrono>
#include <string>
#include <vector>

#include "sound/sound_refusal.h"

namespace zarn {

// Where a General MIDI soundfont is looked for: $SDL_SOUNDFONTS, then Debian's places.
std::vector<std::string> DefaultSoundFonts();

// The sound library's own complaints (ALSA's "cannot find card", the synthesiser's
// warnings) go to stderr only when SoundDebugVariable is set (sound/sound_refusal.h),
// with our own reasons for greying the sound items.

inline constexpr int MixRate = 44100;

struct SdlAudioSettings {
    // 23.2 ms. Half of it doubles the rate at which a sound server runs its graph (and
    // our audio thread wakes) and buys 11.6 ms of latency that a 50 ms conveyor tick
    // does not need.
    int BufferSamples = 1024;
    std::vector<std::string> SoundFonts = DefaultSoundFonts();  // the first readable one is used
    std::chrono::milliseconds IdleDelay{3000};  // nothing plays this long: the device closes
    // An open device that has mixed nothing this long is taken for lost: forty buffers
    // late is no scheduling hiccup.
    std::chrono::milliseconds StallLimit{1000};
};

}  // namespace zarn
