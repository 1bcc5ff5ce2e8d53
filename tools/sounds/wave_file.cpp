/*
 * Encodes samples as a complete wave file in memory: a fixed 44-byte header, then the samples as
 * 16-bit integers, all least significant byte first.
 */
#include "tools/sounds/wave_file.h"

#include <algorithm>
#include <cmath>

namespace zarn::sounds {

namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWave(const Samples& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, SampleRate);
    Put32(out, SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (double s : samples) {
        // Clamping first keeps the result within 16 bits; -1 and 1 become -32767 and 32767.
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        Put16(out, uint16_t(int16_t(v)));
    }
    return out;
}

}  // namespace zarn::sounds
