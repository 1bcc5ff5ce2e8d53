// The music file is named by the settings and read whole; its tempo map decides when
// the loop starts again. Any bytes must give a finite, non-negative time or none.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/midi_length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto seconds = zarn::MidiPlayingSeconds({data, size});
    if (seconds && (!std::isfinite(*seconds) || *seconds < 0)) std::abort();
    return 0;
}
