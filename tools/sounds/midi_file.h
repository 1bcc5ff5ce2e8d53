#pragma once
// A Standard MIDI File of format 1, built from notes and a few controller settings.
#include <cstdint>
#include <string>
#include <vector>

namespace zarn::sounds {

inline constexpr int TicksPerQuarter = 480;

struct MidiEvent {
    uint32_t Tick;
    std::vector<uint8_t> Bytes;  // a channel message or a meta event (0xFF ...)
};

struct MidiTrack {
    std::string Name;
    std::vector<MidiEvent> Events;

    void Meta(uint32_t tick, uint8_t type, std::vector<uint8_t> data);
    void Program(uint32_t tick, int channel, int program);
    void Controller(uint32_t tick, int channel, int controller, int value);
    void Note(uint32_t tick, uint32_t length, int channel, int note, int velocity);
};

// Track order is kept; within a track events are sorted by tick, note-offs first.
std::vector<uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks);

}  // namespace zarn::sounds
