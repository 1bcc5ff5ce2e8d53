// An effect file is named by the settings and its header decides what the sound
// library is handed. Any bytes must give a verdict without reading past them; a wave
// that fits must keep within the bound and the file, and the wave rebuilt from it for
// the library must be judged exactly as the file was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/effect_wave.h"

namespace {

zarn::WaveCheck Check(const uint8_t* data, size_t size) {
    return zarn::CheckEffectWave(
        [&](uint64_t at, std::span<uint8_t> into) {
            if (at >= size) return size_t{0};
            const size_t n = into.size() < size - at ? into.size() : size_t(size - at);
            std::memcpy(into.data(), data + at, n);
            return n;
        },
        size, 44100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zarn::WaveCheck check = Check(data, size);
    if (check.Verdict != zarn::WaveVerdict::Fits) return 0;
    const zarn::WaveLayout& layout = check.Layout;
    if (layout.WorkBytes == 0 || layout.WorkBytes > zarn::MaxEffectWorkBytes) std::abort();
    if (layout.DataAt > size || layout.DataBytes > size - layout.DataAt) std::abort();
    std::vector<uint8_t> rebuilt = zarn::EffectWaveHeader(layout, layout.DataBytes);
    rebuilt.insert(rebuilt.end(), data + layout.DataAt, data + layout.DataAt + layout.DataBytes);
    const zarn::WaveCheck again = Check(rebuilt.data(), rebuilt.size());
    if (again.Verdict != zarn::WaveVerdict::Fits || again.Layout.WorkBytes != layout.WorkBytes ||
        again.Layout.Format != layout.Format || again.Layout.DataBytes != layout.DataBytes) {
        std::abort();
    }
    return 0;
}
