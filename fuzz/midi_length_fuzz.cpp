// The music file is named by the settings and read whole; its tempo map decides when
// the loop starts again. Any bytes must give a finite time longer than none, or none:
// a piece accepted at 0 s would restart at every mixed buffer. The loop's sample count
// must keep to its shortest.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/midi_length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto seconds = zarn::MidiPlayingSeconds({data, size});
    if (seconds && (!std::isfinite(*seconds) || !(*seconds > 0))) std::abort();
    constexpr uint64_t Buffer = 1024;
    // Small bounds, so that the fuzzer reaches the density check with short inputs.
    const zarn::MidiLoopBounds bounds{44100, Buffer, 64, 8};
    auto samples = zarn::MidiLoopSamples({data, size}, bounds);
    if (samples && (!seconds || *samples < Buffer)) std::abort();
    return 0;
}
