#include "sound/midi_length.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarn {

namespace {

constexpr uint32_t DefaultTempo = 500000;  // microseconds a quarter note: 120 beats a minute
constexpr size_t HeaderBytes = 14;         // the synthesiser takes no longer header
constexpr uint16_t MostFormat = 2;         // format 2 plays its tracks together, as format 1
constexpr uint16_t MostTracks = 127;       // it plays no track past the 127th

struct TempoChange {
    uint64_t Tick;
    uint32_t MicrosPerQuarter;
};

// What the walk through the tracks collects.
struct Piece {
    uint16_t Division = 0;
    uint64_t EndTick = 0;
    uint64_t Events = 0;
    std::vector<TempoChange> Tempos;
    std::vector<uint64_t>* EventTicks = nullptr;  // kept only when asked for
};

// A cursor over the whole file that never moves past its end. A track is read through
// it event by event: an event that runs over its chunk's end is read whole, as the
// synthesiser reads it, and the next chunk starts after it.
struct Reader {
    std::span<const uint8_t> Bytes;
    size_t At = 0;

    bool Byte(uint8_t& out) {
        if (At >= Bytes.size()) return false;
        out = Bytes[At++];
        return true;
    }
    bool Peek(uint8_t& out) const {
        if (At >= Bytes.size()) return false;
        out = Bytes[At];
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
    bool Word(uint32_t& out, int count) {
        if (static_cast<size_t>(count) > Bytes.size() - At) return false;
        out = 0;
        for (int i = 0; i < count; ++i) out = (out << 8) | Bytes[At++];
        return true;
    }
};

// Meta events whose data the synthesiser reads, by the one length it takes.
bool MetaLengthFits(uint8_t type, uint32_t length) {
    switch (type) {
        case 0x2F: return length == 0;  // end of track
        case 0x51: return length == 3;  // tempo
        case 0x54: return length == 5;  // time-code offset
        case 0x58: return length == 4;  // time signature
        case 0x59: return length == 2;  // key signature
        default: return true;
    }
}

// Bytes of data after a channel status byte; 0 for a status no channel message has.
int DataBytes(uint8_t status) {
    switch (status & 0xF0) {
        case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0: return 2;
        case 0xC0: case 0xD0: return 1;
        default: return 0;
    }
}

// Running status carries over every kind of event, meta and system exclusive ones too:
// a data byte after a meta event starts another meta event. So the synthesiser reads it.
struct TrackState {
    uint64_t Tick = 0;
    uint8_t Running = 0;
    bool Ended = false;
};

bool ReadEvent(Reader& in, TrackState& track, Piece& piece) {
    uint32_t delta;
    uint8_t status;
    if (!in.Quantity(delta) || !in.Peek(status)) return false;
    if (status & 0x80) {
        in.Skip(1);
    } else {
        if (!(track.Running & 0x80)) return false;
        status = track.Running;  // the byte peeked at is the event's first
    }
    track.Running = status;
    const uint64_t at = track.Tick + delta;
    if (status == 0xFF) {
        uint8_t type;
        uint32_t length;
        if (!in.Byte(type) || !in.Quantity(length) || !MetaLengthFits(type, length)) return false;
        const size_t start = in.At;
        if (!in.Skip(length)) return false;
        if (type == 0x2F) track.Ended = true;
        if (type == 0x51) {
            const auto b = in.Bytes.subspan(start, 3);
            piece.Tempos.push_back({at, (uint32_t{b[0]} << 16) | (uint32_t{b[1]} << 8) | b[2]});
        }
    } else if (status == 0xF0) {
        uint32_t length;
        if (!in.Quantity(length) || !in.Skip(length)) return false;
    } else {
        const int data = DataBytes(status);
        if (data == 0 || !in.Skip(static_cast<uint64_t>(data))) return false;  // no system message belongs in a track
    }
    track.Tick = at;
    ++piece.Events;
    if (piece.EventTicks) piece.EventTicks->push_back(at);
    return true;
}

// One chunk, which must be a track: its events up to its end-of-track event or its
// length, then whatever else its length covers. Anything torn refuses the file.
bool ReadTrack(Reader& in, Piece& piece, uint64_t mostEvents) {
    uint32_t id, length;
    if (!in.Word(id, 4) || !in.Word(length, 4) || id != 0x4D54726B) return false;  // "MTrk"
    const size_t start = in.At;
    if (length > in.Bytes.size() - start) return false;
    TrackState track;
    while (!track.Ended && in.At - start < length) {
        if (!ReadEvent(in, track, piece) || piece.Events > mostEvents) return false;
    }
    if (in.At - start < length) in.Skip(length - (in.At - start));
    piece.EndTick = std::max(piece.EndTick, track.Tick);
    return true;
}

std::optional<Piece> ReadPiece(std::span<const uint8_t> bytes, uint64_t mostEvents,
                               std::vector<uint64_t>* eventTicks) {
    Reader in{bytes};
    uint32_t magic, headerLength, format, tracks, division;
    if (!in.Word(magic, 4) || magic != 0x4D546864 || !in.Word(headerLength, 4) ||  // "MThd"
        headerLength != HeaderBytes - 8 || !in.Word(format, 2) || !in.Word(tracks, 2) || !in.Word(division, 2)) {
        return std::nullopt;
    }
    // Time-code timing (the top bit) is one the synthesiser does not implement.
    if (format > MostFormat || tracks == 0 || tracks > MostTracks || division == 0 || (division & 0x8000)) {
        return std::nullopt;
    }
    Piece piece;
    piece.Division = static_cast<uint16_t>(division);
    piece.EventTicks = eventTicks;
    // The tracks come first and one after another; what follows them is never read.
    for (uint32_t i = 0; i < tracks; ++i) {
        if (!ReadTrack(in, piece, mostEvents)) return std::nullopt;
    }
    std::stable_sort(piece.Tempos.begin(), piece.Tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.Tick < b.Tick; });
    return piece;
}

// Seconds at ticks asked for in rising order, through the tempo map.
class TempoClock {
public:
    explicit TempoClock(const Piece& piece) : Tempos(piece.Tempos), Division(piece.Division) {}

    double SecondsAt(uint64_t tick) {
        while (Next < Tempos.size() && Tempos[Next].Tick < tick) {
            Micros += static_cast<double>(Tempos[Next].Tick - Tick) * Tempo / Division;
            Tick = Tempos[Next].Tick;
            Tempo = Tempos[Next].MicrosPerQuarter;
            ++Next;
        }
        return (Micros + static_cast<double>(tick - Tick) * Tempo / Division) / 1e6;
    }

private:
    const std::vector<TempoChange>& Tempos;
    const uint16_t Division;
    size_t Next = 0;
    uint64_t Tick = 0;
    double Micros = 0;
    uint32_t Tempo = DefaultTempo;
};

std::optional<double> PlayingSeconds(const Piece& piece) {
    const double seconds = TempoClock(piece).SecondsAt(piece.EndTick);
    if (!(seconds > 0)) return std::nullopt;
    return seconds;
}

// Whether more than `most` events fall within some span of `span` samples.
bool TooDense(const Piece& piece, std::vector<uint64_t>& ticks, int rate, uint64_t span, uint64_t most) {
    if (ticks.size() <= most) return false;
    std::sort(ticks.begin(), ticks.end());
    TempoClock clock(piece);
    std::vector<double> at(ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) at[i] = clock.SecondsAt(ticks[i]) * rate;
    for (size_t i = most; i < at.size(); ++i) {
        if (at[i] - at[i - most] < static_cast<double>(span)) return true;
    }
    return false;
}

}  // namespace

std::optional<double> MidiPlayingSeconds(std::span<const uint8_t> bytes) {
    const auto piece = ReadPiece(bytes, UINT64_MAX, nullptr);
    if (!piece) return std::nullopt;
    return PlayingSeconds(*piece);
}

std::optional<uint64_t> MidiLoopSamples(std::span<const uint8_t> bytes, const MidiLoopBounds& bounds) {
    if (bounds.Rate <= 0) return std::nullopt;
    std::vector<uint64_t> ticks;
    const auto piece = ReadPiece(bytes, bounds.MostEvents, &ticks);
    if (!piece) return std::nullopt;
    const auto seconds = PlayingSeconds(*piece);
    if (!seconds) return std::nullopt;
    // Ticks of the longest delta at the slowest tempo run past any integer: such a piece
    // never reaches its counted end, and the synthesiser's own end restarts it.
    const double samples = std::round(*seconds * bounds.Rate);
    const uint64_t count = samples >= 0x1p63 ? UINT64_MAX : static_cast<uint64_t>(samples);
    if (count < bounds.Shortest) return std::nullopt;
    if (TooDense(*piece, ticks, bounds.Rate, bounds.Shortest, bounds.MostEventsTogether)) return std::nullopt;
    return count;
}

}  // namespace zarn
