#pragma once
// Which wave files may become an effect, judged from their headers before the sound
// library sees a byte of them. The library converts a wave to the device's format in
// one go and keeps the result, so a few kilobytes at a rate of 1 Hz, or minutes of
// a low rate, become gigabytes and seconds of work. The check bounds that work from
// the header alone; the library is then handed a wave rebuilt from what was checked
// (the format and the samples, nothing else), so it cannot read the file otherwise
// than the check did.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/data_files.h"

namespace zarn {

// The library converts through 32-bit float samples, at the file's rate or the
// device's where that is higher, in the file's channels or two where it has fewer, and
// keeps that buffer as the decoded effect. 8 MiB of it is 23.8 s of a mono or stereo
// file at 44.1 kHz: many times the longest effect a game cues, and few enough that
// four of them leave the game's footprint much as it is.
inline constexpr uint64_t MaxEffectWorkBytes = uint64_t{8} << 20;
// Rates the library resamples sanely to the device's; below the floor one frame of the
// file becomes dozens of the device's.
inline constexpr uint32_t MinEffectRate = 1000;
inline constexpr uint32_t MaxEffectRate = 384000;
inline constexpr uint16_t MaxEffectChannels = 8;

enum class WaveVerdict {
    Fits,
    Unreadable,  // no regular file, or over the wave file cap
    NotWave,     // no RIFF WAVE form, the format after the samples, or chunks without end
    Truncated,   // the file ends inside the header or the format, or holds no samples
    Encoding,    // an encoding the library does not decode
    Channels,
    Rate,
    Bits,        // a sample size its encoding does not have
    TooLong,     // the library's working copy would pass MaxEffectWorkBytes
};

struct WaveLayout {
    std::vector<uint8_t> Format;  // the format chunk's body, as stored
    uint64_t DataAt = 0;          // where the samples start in the file
    uint32_t DataBytes = 0;       // how many of them the file holds
    uint64_t WorkBytes = 0;       // the library's working copy, at most
};

struct WaveCheck {
    WaveVerdict Verdict = WaveVerdict::NotWave;
    WaveLayout Layout;  // filled when the verdict is Fits
};

// Reads up to `into.size()` bytes at `offset`; the count read, fewer at the file's end.
using ReadAt = std::function<size_t(uint64_t offset, std::span<uint8_t> into)>;

// Judges the wave of `size` bytes that `read` reads, for a device at `deviceRate`.
WaveCheck CheckEffectWave(const ReadAt& read, uint64_t size, uint32_t deviceRate);

// The header of the wave the library is handed: the RIFF form, the format chunk of
// `layout` and the head of a data chunk of `dataBytes`, which follow it.
std::vector<uint8_t> EffectWaveHeader(const WaveLayout& layout, uint32_t dataBytes);

// The stamp of the regular file at `path` (links followed), or nothing: a cue finds a
// file changed on disk by it.
std::optional<FileStamp> StampOf(const std::string& path);

struct EffectWave {
    WaveVerdict Verdict = WaveVerdict::Unreadable;
    uint64_t WorkBytes = 0;
    std::vector<uint8_t> Bytes;  // the rebuilt wave, when asked for and it fits
};

// Opens `path` (never waiting on a FIFO or a device) and checks it; with `read` also
// reads its samples into a wave rebuilt for the library.
EffectWave OpenEffectWave(const std::string& path, uint32_t deviceRate, bool read);

}  // namespace zarn
