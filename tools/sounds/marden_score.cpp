/*
 * Builds a 24-bar piece as a list of MIDI tracks, computed from two tables: the chords of each bar
 * and the tune. The harp, strings and bass derive their notes from the chord table, the melody
 * reads the tune, and the drums follow a fixed pattern. Every part places its notes at absolute
 * ticks counted from the start, so the parts line up only while they share the same bar length and
 * both tables keep 24 entries. Nothing is encoded here; the tracks are returned as events.
 */
#include "tools/sounds/marden_score.h"

#include <array>

namespace zarn::sounds {

namespace {

// 240 ticks, which makes a bar 1920.
constexpr uint32_t Eighth = TicksPerQuarter / 2;
constexpr uint32_t Bar = 8 * Eighth;

// General MIDI channels and programs, chosen to sound soft on a small soundfont.
enum Channel { MelodyCh = 0, HarpCh = 1, StringsCh = 2, BassCh = 3, DrumCh = 9 };
// Numbered from 0, as the program change message carries them.
enum Program { Vibraphone = 11, Flute = 73, Harp = 46, Strings = 48, FingerBass = 33 };
enum Drum { Kick = 36, SideStick = 37, ClosedHat = 42, LowTom = 45, MidTom = 48, Crash = 49 };

struct Chord {
    std::array<int, 3> Voicing;  // around middle C
    int Bass;                    // root, second octave
};
// The voicings are inversions that all lie between 53 and 67, so the harmony moves in small steps.
// G7 leaves its root to the bass.
constexpr Chord C{{60, 64, 67}, 36}, Am{{57, 60, 64}, 45}, F{{57, 60, 65}, 41},
    G{{55, 59, 62}, 43}, Dm{{57, 62, 65}, 38}, Em{{55, 59, 64}, 40}, G7{{53, 59, 62}, 43};

struct BarPlan {
    Chord First, Second;  // Second takes the last half bar; the same chord for most bars
};

// A, B and A again with a closing cadence.
const BarPlan Harmony[24] = {
    {C, C}, {Am, Am}, {F, F}, {G, G}, {C, C}, {Am, Am}, {Dm, Dm}, {G, G},
    {F, F}, {G, G}, {Em, Em}, {Am, Am}, {Dm, Dm}, {G, G}, {C, C}, {G7, G7},
    {C, C}, {Am, Am}, {F, F}, {G, G}, {C, C}, {Am, Am}, {F, G}, {C, C},
};

struct Tone {
    int Note;  // 0 for a rest
    int Eighths;
};

// The tune, bar by bar; every bar adds up to eight eighths.
const std::vector<std::vector<Tone>> Tune = {
    {{76, 2}, {79, 2}, {84, 3}, {83, 1}}, {{81, 4}, {76, 2}, {72, 2}},
    {{77, 2}, {81, 2}, {84, 2}, {81, 2}}, {{79, 6}, {0, 2}},
    {{76, 2}, {79, 1}, {81, 1}, {79, 2}, {76, 2}}, {{84, 3}, {83, 1}, {81, 4}},
    {{77, 2}, {81, 2}, {86, 2}, {84, 2}}, {{83, 4}, {79, 4}},

    {{81, 2}, {79, 2}, {77, 2}, {81, 2}}, {{83, 3}, {81, 1}, {79, 4}},
    {{79, 2}, {83, 2}, {88, 2}, {86, 2}}, {{84, 6}, {0, 2}},
    {{86, 2}, {84, 2}, {81, 2}, {77, 2}}, {{79, 2}, {81, 1}, {83, 1}, {86, 4}},
    {{88, 2}, {86, 2}, {84, 2}, {79, 2}}, {{83, 4}, {77, 2}, {79, 2}},

    {{76, 2}, {79, 2}, {84, 3}, {83, 1}}, {{81, 4}, {76, 2}, {72, 2}},
    {{77, 2}, {81, 2}, {84, 2}, {81, 2}}, {{79, 6}, {0, 2}},
    {{76, 2}, {79, 1}, {81, 1}, {79, 2}, {76, 2}}, {{84, 3}, {83, 1}, {81, 4}},
    {{81, 2}, {77, 2}, {79, 2}, {83, 2}}, {{84, 8}},
};

// Index of the closing bar, where harp, bass and drums leave their patterns and hold a last note.
constexpr int LastBar = 23;

// Sends the channel's settings at tick 0: controller 7 is volume, 10 is pan with 64 in the middle,
// 91 is reverb and 93 chorus. A negative program sends no program change.
void Setup(MidiTrack& t, int channel, int program, int volume, int pan) {
    if (program >= 0) t.Program(0, channel, program);
    t.Controller(0, channel, 7, volume);
    t.Controller(0, channel, 10, pan);
    t.Controller(0, channel, 91, 40);  // a little room around every part
    t.Controller(0, channel, 93, 0);
}

MidiTrack ConductorTrack() {
    MidiTrack t{"Marden", {}};
    t.Meta(0, 0x51, {0x09, 0x27, 0xC0});  // 600000 us a quarter: 100 beats a minute
    // Four quarters to a bar: the denominator is stored as a power of two, so 2 means 4. Then 24
    // MIDI clocks a click and 8 thirty-seconds a quarter.
    t.Meta(0, 0x58, {4, 2, 24, 8});
    // No sharps or flats, major.
    t.Meta(0, 0x59, {0, 0});
    return t;
}

MidiTrack MelodyTrack() {
    MidiTrack t{"Melody", {}};
    Setup(t, MelodyCh, Vibraphone, 100, 64);
    // The encoder puts a program change before note-ons of the same tick, so the first note of bar
    // 8 already sounds with the new instrument.
    t.Program(8 * Bar, MelodyCh, Flute);
    t.Program(16 * Bar, MelodyCh, Vibraphone);
    for (int bar = 0; bar < 24; ++bar) {
        uint32_t at = bar * Bar;
        for (const Tone& tone : Tune[bar]) {
            uint32_t length = tone.Eighths * Eighth;
            if (tone.Note) {
                // The first note of a bar is struck a little harder.
                int velocity = at % Bar == 0 ? 86 : 76;
                // Leaves a gap before the next note, so repeated notes stay apart: a quarter of
                // 480 ticks sounds for 432. The closing note keeps its full length.
                uint32_t held = bar == LastBar ? length : length * 9 / 10;
                t.Note(at, held, MelodyCh, tone.Note, velocity);
            }
            // Rests move the time on as well; if a bar's lengths didn't add up to eight, its notes
            // would run into the next bar or leave a hole.
            at += length;
        }
    }
    return t;
}

// Eighths count from 0, so 4 is the first of the second half. Only bar 22 changes chord there,
// from F to G.
const Chord& ChordAt(int bar, int eighth) {
    return eighth < 4 ? Harmony[bar].First : Harmony[bar].Second;
}

MidiTrack HarpTrack() {
    MidiTrack t{"Harp", {}};
    Setup(t, HarpCh, Harp, 80, 44);
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};  // up and back through the chord
    for (int bar = 0; bar < LastBar; ++bar) {
        for (int e = 0; e < 8; ++e) {
            const Chord& chord = ChordAt(bar, e);
            int k = pattern[e];
            // Step 3 is the lowest voice an octave up: a C bar plays 60, 64, 67, 72, 67, 64, 67,
            // 64.
            int note = k == 3 ? chord.Voicing[0] + 12 : chord.Voicing[k];
            // Each note lasts 360 ticks and rings 120 into the next. Within a bar the same voice
            // returns after two eighths at the earliest, so its own note-off has passed by then.
            t.Note(bar * Bar + e * Eighth, Eighth * 3 / 2, HarpCh, note, e % 2 ? 38 : 46);
        }
    }
    for (int note : C.Voicing) t.Note(LastBar * Bar, Bar, HarpCh, note, 44);
    t.Note(LastBar * Bar, Bar, HarpCh, 72, 44);
    return t;
}

MidiTrack StringsTrack() {
    MidiTrack t{"Strings", {}};
    Setup(t, StringsCh, Strings, 62, 84);
    for (int bar = 8; bar < 24; ++bar) {  // the strings come in with the second part
        for (int half = 0; half < 2; ++half) {
            const Chord& chord = half ? Harmony[bar].Second : Harmony[bar].First;
            for (int note : chord.Voicing) {
                // Released 20 ticks early, so that a chord repeated in the next half bar is struck
                // afresh.
                t.Note(bar * Bar + half * 4 * Eighth, 4 * Eighth - 20, StringsCh, note, 40);
            }
        }
    }
    return t;
}

MidiTrack BassTrack() {
    MidiTrack t{"Bass", {}};
    Setup(t, BassCh, FingerBass, 95, 64);
    struct Step {
        int Eighth, Length, Interval;
    };
    // Root, fifth, octave, fifth, in semitones above the root; the lengths fill the eight eighths.
    // Over C this is 36, 43, 48, 43.
    const Step walk[] = {{0, 3, 0}, {3, 1, 7}, {4, 2, 12}, {6, 2, 7}};
    for (int bar = 0; bar < LastBar; ++bar) {
        for (const Step& s : walk) {
            // Looked up for each step, so the bass follows a chord change in mid-bar.
            int root = ChordAt(bar, s.Eighth).Bass;
            t.Note(bar * Bar + s.Eighth * Eighth, s.Length * Eighth - 30, BassCh,
                   root + s.Interval, s.Eighth == 0 ? 78 : 66);
        }
    }
    t.Note(LastBar * Bar, Bar, BassCh, C.Bass, 78);
    return t;
}

MidiTrack DrumTrack() {
    MidiTrack t{"Drums", {}};
    // Channel 9 is the General MIDI percussion channel, where the note number picks the drum, so
    // no program is set.
    Setup(t, DrumCh, -1, 80, 64);
    for (int bar = 4; bar < LastBar; ++bar) {  // the first four bars go without drums
        uint32_t at = bar * Bar;
        for (int e = 0; e < 8; ++e) {
            bool fill = bar == 15 && e >= 6;
            // The hi-hat rests while the fill plays.
            if (!fill) t.Note(at + e * Eighth, Eighth / 2, DrumCh, ClosedHat, e % 2 ? 26 : 34);
        }
        t.Note(at, Eighth, DrumCh, Kick, 56);
        t.Note(at + 4 * Eighth, Eighth, DrumCh, Kick, 50);
        t.Note(at + 2 * Eighth, Eighth, DrumCh, SideStick, 36);
        if (bar == 15) {  // a small fill leads back into the first tune
            t.Note(at + 6 * Eighth, Eighth, DrumCh, MidTom, 44);
            t.Note(at + 7 * Eighth, Eighth, DrumCh, LowTom, 48);
        } else {
            t.Note(at + 6 * Eighth, Eighth, DrumCh, SideStick, 36);
        }
    }
    t.Note(LastBar * Bar, Bar, DrumCh, Kick, 52);
    t.Note(LastBar * Bar, Bar, DrumCh, Crash, 38);
    return t;
}

}  // namespace

std::vector<MidiTrack> MardenScore() {
    // The conductor goes first, since a format 1 file keeps its tempo map in the first track.
    return {ConductorTrack(), MelodyTrack(), HarpTrack(), StringsTrack(), BassTrack(),
            DrumTrack()};
}

}  // namespace zarn::sounds
