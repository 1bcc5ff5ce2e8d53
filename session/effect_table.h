#pragma once
// The sound effects the engine cues, one row each, by cue number: the stored value that
// names its file, the shipped file it names at first, and which effects it may cut in
// on. It sits in session/ so that the store, sound and the sound generator read one row,
// and it includes nothing above the rules so that the generator builds without them.
#include <cstdint>

#include "game/field_record.h"

namespace zarn {

// The effects a cue may stop when the sound device is busy, as bits by the effect
// started last: CutsInAfterNothing for none yet, CutsInAfter(n) for effect n.
inline constexpr uint32_t CutsInAfterNothing = 1;
inline constexpr uint32_t CutsInAfter(int32_t cue) { return uint32_t{2} << cue; }
inline constexpr uint32_t CutsInAfterAnything = ~uint32_t{0};

struct EffectRow {
    int32_t Cue;
    const char* ValueName;
    const char* DefaultFile;
    uint32_t CutsIn;
};

inline constexpr EffectRow EffectTable[] = {
    {SoundStart, "WaveFile1", "ZN_START.WAV", CutsInAfterAnything},
    // A slide comes with every conveyor step: it cuts short only the slide before it.
    {SoundSlide, "WaveFile2", "ZN_SLIDE.WAV", CutsInAfter(SoundSlide)},
    // An erase leaves the start and the end of a game be heard.
    {SoundErase, "WaveFile3", "ZN_ERASE.WAV", CutsInAfterNothing | CutsInAfter(SoundSlide) | CutsInAfter(SoundErase)},
    {SoundOver, "WaveFile4", "ZN_OVER.WAV", CutsInAfterAnything},
};
inline constexpr int32_t EffectCount = static_cast<int32_t>(sizeof EffectTable / sizeof EffectTable[0]);

constexpr bool RowsFollowTheCues() {
    for (int32_t cue = 0; cue < EffectCount; ++cue) {
        if (EffectTable[cue].Cue != cue) return false;
    }
    return true;
}
static_assert(RowsFollowTheCues(), "an effect's row stands at its cue number");

}  // namespace zarn
