#pragma once
// The four sound effects and the rule by which one may cut in on another.
#include <cstdint>

#include "platform/app.h"

namespace zarn {

enum : int32_t {
    SoundStart = 0,
    SoundSlide = 1,
    SoundErase = 2,
    SoundOver = 3,
};

// Cues effect `number` (0..3) when wave audio is usable and the effects are on.
void PlayEffect(App& app, int32_t number);

}  // namespace zarn
