#include "sound/midi_length.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarn {

namespace {

constexpr uint32_t DefaultTempo = 500000;  // microseconds a quarter note: 120 beats a minute

struct TempoChange {
    uint64_t Tick;
    uint32_t MicrosPerQuarter;
};

// A cursor over one chunk that never moves past its end.
struct Reader {
    std::span<const uint8_t> Bytes;
    size_t At = 0;

    bool AtEnd() const { return At >= Bytes.size(); }
    bool Byte(uint8_t& out) {
        if (AtEnd()) return false;
        out = Bytes[At++];
        return true;
    }
    // Variable-length quantity: at most four bytes, as the file format allows.
    bool Quantity(uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!Byte(b)) return false;
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Skip(uint64_t count) {
        if (count > Bytes.size() - At) return false;
        At += static_cast<size_t>(count);
        return true;
    }
};

uint32_t BigEndian(std::span<const uint8_t> b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | b[at + i];
    return v;
}

// Bytes of data after a channel status byte.
int DataBytes(uint8_t status) { return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2; }

// Walks one track; returns the tick where it ends and adds its tempo changes. A track
// that breaks off (a torn event, a stray byte) ends where it broke, as the player stops
// reading it there too.
uint64_t ReadTrack(Reader track, std::vector<TempoChange>& tempos) {
    uint64_t tick = 0;
    uint8_t running = 0;
    while (!track.AtEnd()) {
        uint32_t delta;
        uint8_t status;
        if (!track.Quantity(delta) || !track.Byte(status)) return tick;
        const uint64_t at = tick + delta;
        if (status == 0xFF) {
            uint8_t type;
            uint32_t length;
            if (!track.Byte(type) || !track.Quantity(length)) return tick;
            const size_t data = track.At;
            if (!track.Skip(length)) return tick;
            tick = at;
            if (type == 0x2F) return tick;  // end of track
            if (type == 0x51 && length == 3) tempos.push_back({tick, BigEndian(track.Bytes, data, 3)});
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            uint32_t length;
            if (!track.Quantity(length) || !track.Skip(length)) return tick;
            tick = at;
            running = 0;
            continue;
        }
        int data = 0;
        if (status & 0x80) {
            if (status > 0xEF) return tick;  // no system message belongs in a track
            running = status;
            data = DataBytes(status);
        } else {
            if (!running) return tick;
            data = DataBytes(running) - 1;  // the byte just read was the first data byte
        }
        if (!track.Skip(static_cast<uint64_t>(data))) return tick;
        tick = at;
    }
    return tick;
}

double TicksToSeconds(uint64_t endTick, std::vector<TempoChange>& tempos, uint16_t division) {
    if (division & 0x8000) {
        // SMPTE time code: so many time-code units a second (29 stands for 29.97)
        // times ticks a unit.
        const int unitsCode = -static_cast<int8_t>(division >> 8);
        const double units = unitsCode == 29 ? 29.97 : unitsCode;
        const int ticksPerUnit = division & 0xFF;
        if (units <= 0 || ticksPerUnit == 0) return -1;
        return static_cast<double>(endTick) / (units * ticksPerUnit);
    }
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.Tick < b.Tick; });
    double micros = 0;
    uint64_t tick = 0;
    uint32_t tempo = DefaultTempo;
    for (const TempoChange& change : tempos) {
        if (change.Tick >= endTick) break;
        micros += static_cast<double>(change.Tick - tick) * tempo / division;
        tick = change.Tick;
        tempo = change.MicrosPerQuarter;
    }
    micros += static_cast<double>(endTick - tick) * tempo / division;
    return micros / 1e6;
}

}  // namespace

std::optional<double> MidiPlayingSeconds(std::span<const uint8_t> bytes) {
    if (bytes.size() < 14 || BigEndian(bytes, 0, 4) != 0x4D546864) return std::nullopt;  // "MThd"
    const uint32_t headerLength = BigEndian(bytes, 4, 4);
    if (headerLength < 6 || headerLength > bytes.size() - 8) return std::nullopt;
    const uint16_t division = static_cast<uint16_t>(BigEndian(bytes, 12, 2));
    if (division == 0) return std::nullopt;

    std::vector<TempoChange> tempos;
    uint64_t endTick = 0;
    bool anyTrack = false;
    size_t at = 8 + headerLength;
    while (bytes.size() - at >= 8) {
        const uint32_t id = BigEndian(bytes, at, 4);
        // A chunk that claims more than the file holds is read as far as it goes.
        const size_t length = std::min<size_t>(BigEndian(bytes, at + 4, 4), bytes.size() - at - 8);
        const auto body = bytes.subspan(at + 8, length);
        at += 8 + length;
        if (id != 0x4D54726B) continue;  // not "MTrk": skipped, as the format asks
        anyTrack = true;
        endTick = std::max(endTick, ReadTrack(Reader{body}, tempos));
    }
    if (!anyTrack) return std::nullopt;
    const double seconds = TicksToSeconds(endTick, tempos, division);
    if (!(seconds > 0)) return std::nullopt;
    return seconds;
}

std::optional<uint64_t> MidiLoopSamples(std::span<const uint8_t> bytes, int rate, uint64_t shortest) {
    const auto seconds = MidiPlayingSeconds(bytes);
    if (!seconds || rate <= 0) return std::nullopt;
    // Ticks of the longest delta at the slowest tempo run past any integer: such a piece
    // never reaches its counted end, and the synthesiser's own end restarts it.
    const double samples = std::round(*seconds * rate);
    const uint64_t count = samples >= 0x1p63 ? UINT64_MAX : static_cast<uint64_t>(samples);
    if (count < shortest) return std::nullopt;
    return count;
}

}  // namespace zarn
