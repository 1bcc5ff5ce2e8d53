#pragma once
// 16-bit PCM mono wave files from floating-point samples in [-1, 1].
#include <cstdint>
#include <string>
#include <vector>

namespace zarn::sounds {

inline constexpr int SampleRate = 44100;

using Samples = std::vector<double>;

std::vector<uint8_t> EncodeWave(const Samples& samples);

}  // namespace zarn::sounds
