/*
 * Turns tracks of timed events into the bytes of a Standard MIDI File. The MidiTrack methods
 * append ready-made messages at absolute ticks, in any order; EncodeMidi writes the header and has
 * each track sorted, converted to time differences and wrapped in its own chunk. Sorting works on
 * a copy, so the caller's tracks stay as they were.
 */
#include "tools/sounds/midi_file.h"

#include <algorithm>

namespace zarn::sounds {

namespace {

// Most significant byte first, as MIDI files require.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// Writes seven bits a byte, highest group first, with the top bit set on all but the last: 480
// becomes 0x83 0x60. Five groups hold any 32-bit value, and the do loop gives zero its one byte.
void PutLength(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = uint8_t(v & 0x7F);
        v >>= 7;
    } while (v);
    while (n-- > 0) out.push_back(uint8_t(groups[n] | (n ? 0x80 : 0)));
}

// Note-offs sort before everything else at the same tick, so a repeated note is
// released before it is struck again.
int Rank(const MidiEvent& e) {
    uint8_t status = e.Bytes[0];
    if (status == 0xFF) return e.Bytes[1] == 0x2F ? 3 : 1;
    if ((status & 0xF0) == 0x80) return 0;
    if ((status & 0xF0) == 0x90) return 2;
    return 1;
}

std::vector<uint8_t> EncodeTrack(const MidiTrack& track) {
    std::vector<MidiEvent> events = track.Events;
    // The name goes in front at tick 0, and the stable sort keeps it ahead of other settings
    // there. Its length is a single byte, so it must stay below 128.
    if (!track.Name.empty()) {
        events.insert(events.begin(),
                      {0, {0xFF, 0x03, uint8_t(track.Name.size())}});
        events.front().Bytes.insert(events.front().Bytes.end(), track.Name.begin(),
                                    track.Name.end());
    }
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.Tick != b.Tick ? a.Tick < b.Tick : Rank(a) < Rank(b);
    });
    uint32_t last = events.empty() ? 0 : events.back().Tick;
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const MidiEvent& e : events) {
        // Can't wrap below zero, because the events are sorted.
        PutLength(body, e.Tick - now);
        now = e.Tick;
        body.insert(body.end(), e.Bytes.begin(), e.Bytes.end());
    }
    // The end mark follows the last event without delay.
    PutLength(body, last - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out = {'M', 'T', 'r', 'k'};
    // The chunk length counts the body alone, so the body has to be built first.
    Put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace

void MidiTrack::Meta(uint32_t tick, uint8_t type, std::vector<uint8_t> data) {
    // The length takes one byte here, so data must be shorter than 128 bytes.
    std::vector<uint8_t> bytes = {0xFF, type, uint8_t(data.size())};
    bytes.insert(bytes.end(), data.begin(), data.end());
    Events.push_back({tick, std::move(bytes)});
}

void MidiTrack::Program(uint32_t tick, int channel, int program) {
    Events.push_back({tick, {uint8_t(0xC0 | channel), uint8_t(program)}});
}

void MidiTrack::Controller(uint32_t tick, int channel, int controller, int value) {
    Events.push_back({tick, {uint8_t(0xB0 | channel), uint8_t(controller), uint8_t(value)}});
}

// `length` must be above zero: at equal ticks the note-off sorts first and would leave the note
// sounding.
void MidiTrack::Note(uint32_t tick, uint32_t length, int channel, int note, int velocity) {
    Events.push_back({tick, {uint8_t(0x90 | channel), uint8_t(note), uint8_t(velocity)}});
    Events.push_back({tick + length, {uint8_t(0x80 | channel), uint8_t(note), 0}});
}

std::vector<uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    Put32(out, 6);
    // Format 1, then the track count and the ticks a quarter, each as two bytes; 480 is 0x01,
    // 0xE0.
    out.insert(out.end(), {0, 1, uint8_t(tracks.size() >> 8), uint8_t(tracks.size()),
                           uint8_t(TicksPerQuarter >> 8), uint8_t(TicksPerQuarter & 0xFF)});
    for (const MidiTrack& t : tracks) {
        std::vector<uint8_t> chunk = EncodeTrack(t);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

}  // namespace zarn::sounds
