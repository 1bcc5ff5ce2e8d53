#pragma once
// The sound effects the engine cues, one row each: the stored value that names its file,
// the shipped file it names at first, and which effects it may cut in on. It sits in
// session/ so that the store, sound and the sound generator read one row, and it
// includes nothing above the rules so that the generator builds without them.
#include <cstdint>

#include "game/cue.h"

namespace zarn {

// The effects a cue may stop when the sound device is busy, as bits by the effect
// started last: CutsInAfterNothing for none yet, CutsInAfter(cue) for that cue.
inline constexpr uint32_t CutsInAfterNothing = 1;
inline constexpr uint32_t CutsInAfter(Cue cue) { return uint32_t{2} << static_cast<int32_t>(cue); }
inline constexpr uint32_t CutsInAfterAnything = ~uint32_t{0};

struct EffectRow {
    const char* ValueName = nullptr;
    const char* DefaultFile = nullptr;
    uint32_t CutsIn = 0;
};

// A cue's row. No default: a cue without a row does not build.
constexpr EffectRow EffectOf(Cue cue) {
    switch (cue) {
        case Cue::Start:
            return {"WaveFile1", "ZN_START.WAV", CutsInAfterAnything};
        case Cue::Slide:
            // A slide comes with every conveyor step: it cuts short only the slide before it.
            return {"WaveFile2", "ZN_SLIDE.WAV", CutsInAfter(Cue::Slide)};
        case Cue::Erase:
            // An erase leaves the start and the end of a game be heard.
            return {"WaveFile3", "ZN_ERASE.WAV", CutsInAfterNothing | CutsInAfter(Cue::Slide) | CutsInAfter(Cue::Erase)};
        case Cue::Over:
            return {"WaveFile4", "ZN_OVER.WAV", CutsInAfterAnything};
    }
    return {};  // a number that is no cue
}
static_assert(EffectOf(Cue::Last).ValueName != nullptr && EffectOf(static_cast<Cue>(CueCount)).ValueName == nullptr,
              "Cue::Last names the last cue that has a row");

}  // namespace zarn
