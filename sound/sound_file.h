#pragma once
// Reading a sound file named by the settings, which may name anything: a folder, a
// FIFO, a device, or a file of gigabytes. Only a regular file up to a size cap is read,
// and the bytes are handed to the sound library from memory, so the library never
// opens the path itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_fault.h"

namespace zarn {

// The largest files a sensible game ships: a few minutes of CD-quality wave, and a
// General MIDI piece many times longer than any loop.
inline constexpr size_t MaxWaveFileBytes = size_t{64} << 20;
inline constexpr size_t MaxMidiFileBytes = size_t{4} << 20;

// The whole file, or nothing when it is no regular file, cannot be read or holds more
// than `maxBytes`; then `trouble`, when given, says which. Never blocks on a FIFO or a
// device.
std::optional<std::vector<uint8_t>> ReadSoundFile(const std::string& path, size_t maxBytes,
                                                  FileTrouble* trouble = nullptr);

// The first `count` bytes of a regular file (fewer when it is shorter), or nothing.
std::optional<std::vector<uint8_t>> ReadSoundFileStart(const std::string& path, size_t count);

}  // namespace zarn
