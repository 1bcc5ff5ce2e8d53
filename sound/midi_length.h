#pragma once
// How long a Standard MIDI File plays: the last track's end through the file's own
// tempo map. The synthesiser reports the end only once its voices have died out,
// seconds after the music itself is over, so the loop takes the end from here.
//
// The file is read as the synthesiser (FluidSynth 2.3) reads it: a file it would refuse
// is refused here too, so that what opens is what plays. It refuses the whole file for
// one bad event, a torn track, a chunk other than a track among the tracks, time-code
// timing, or more than 127 tracks.
//
// The bytes come from a file the user names: every read is bounded by them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zarn {

// Seconds from the first tick to the end of the longest track, or nothing when the
// bytes are no MIDI file the synthesiser plays (see above; also a division of 0) or
// play for no time at all (every track empty, a tempo of 0).
std::optional<double> MidiPlayingSeconds(std::span<const uint8_t> bytes);

// What the loop asks of a piece, in samples at `Rate` (instants of the output, one a
// stereo pair).
struct MidiLoopBounds {
    int Rate;
    // A play must last this long: a piece over within one mixed buffer would restart at
    // every buffer. The same span bounds how many events may fall together.
    uint64_t Shortest;
    // The synthesiser keeps every event of the file in memory, some 48 bytes each, and
    // reads them all on the audio thread at each start.
    uint64_t MostEvents;
    // It sends every event that is due before it mixes the buffer, on the audio thread
    // and under the device's lock: 5 us a note once its voices are all taken. More than
    // this many events within any span of `Shortest` would hold the device (and whoever
    // waits for it) past a frame.
    uint64_t MostEventsTogether;
};

// 131072 events: a few MB for the synthesiser, read in some 4 ms; a 1024-event burst is
// mixed in some 5 ms. Music for a game holds a few thousand events, bursts of a hundred.
inline constexpr uint64_t MostMidiEvents = 131072;
inline constexpr uint64_t MostMidiEventsTogether = 1024;

// How many samples a play of the piece lasts, or nothing when its length cannot be read,
// it is shorter than `Shortest` or it holds more events than the bounds allow.
std::optional<uint64_t> MidiLoopSamples(std::span<const uint8_t> bytes, const MidiLoopBounds& bounds);

}  // namespace zarn
