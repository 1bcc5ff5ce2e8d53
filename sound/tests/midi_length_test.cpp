// How long a MIDI file plays, from its own tempo map; the bytes are outside input.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "sound/midi_length.h"

namespace zarn {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Header(uint16_t format, uint16_t tracks, uint16_t division) {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, uint8_t(format >> 8), uint8_t(format),
            uint8_t(tracks >> 8), uint8_t(tracks), uint8_t(division >> 8), uint8_t(division)};
}

Bytes Track(const Bytes& events, int claimedExtra = 0) {
    const uint32_t length = uint32_t(events.size() + claimedExtra);
    Bytes t = {'M', 'T', 'r', 'k', uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8),
               uint8_t(length)};
    t.insert(t.end(), events.begin(), events.end());
    return t;
}

Bytes File(Bytes header, std::initializer_list<Bytes> chunks) {
    for (const Bytes& c : chunks) header.insert(header.end(), c.begin(), c.end());
    return header;
}

const Bytes EndOfTrack = {0x00, 0xFF, 0x2F, 0x00};
Bytes Then(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A note on, 960 ticks (two beats at 480 a beat), its note off by running status.
const Bytes TwoBeatNote = {0x00, 0x90, 60, 100, 0x87, 0x40, 60, 0};
// 1,000,000 microseconds a beat: 60 beats a minute.
const Bytes SlowTempo = {0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40};

TEST(MidiLength, PlayingTimeFollowsTheTempoMap) {
    struct Case {
        const char* Name;
        Bytes File;
        double Seconds;
    };
    const Case cases[] = {
        {"default tempo, 120 a minute", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, EndOfTrack))}), 1.0},
        {"tempo set first", File(Header(0, 1, 480), {Track(Then(Then(SlowTempo, TwoBeatNote), EndOfTrack))}), 2.0},
        // One beat at 120, then the tempo track slows the second beat of the other track.
        {"tempo change in another track",
         File(Header(1, 2, 480), {Track({0x83, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0x00}),
                                  Track(Then(TwoBeatNote, EndOfTrack))}),
         1.5},
        {"the longest track ends the piece",
         File(Header(1, 2, 480), {Track(EndOfTrack), Track({0x8F, 0x00, 0xFF, 0x2F, 0x00})}), 1920 / 960.0},
        {"format 2 plays its tracks together",
         File(Header(2, 2, 480), {Track(Then(TwoBeatNote, EndOfTrack)), Track(Then(TwoBeatNote, EndOfTrack))}), 1.0},
        {"end of track later than the last note", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, {0x83, 0x60, 0xFF, 0x2F, 0x00}))}), 1.5},
        {"no end-of-track event", File(Header(0, 1, 480), {Track(TwoBeatNote)}), 1.0},
        {"chunks after the tracks are never read",
         File(Header(0, 1, 480), {Track(Then(TwoBeatNote, EndOfTrack)), Bytes{'X', 'Y', 'Z', 'W', 0xFF, 0, 0, 2, 1}}), 1.0},
        {"sysex and an unknown meta event",
         File(Header(0, 1, 480), {Track({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x01, 0x01, 'a', 0x83, 0x60, 0xFF, 0x2F, 0x00})}),
         0.5},
        // The track's length ends inside the note off: the event is read whole, and the
        // end of track after it is not read at all.
        {"an event runs over its track's length",
         Then(Then(Header(0, 1, 480), Track(TwoBeatNote, -1)), Bytes{0x83, 0x60, 0xFF, 0x2F, 0x00}), 1.0},
        {"a track's length stops before its end-of-track", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, EndOfTrack), -4)}), 1.0},
        // Running status carries over meta events: 0x51 after the text is a tempo change.
        {"a data byte after a meta event starts a meta event",
         File(Header(0, 1, 480), {Track({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x01, 'a', 0x87, 0x40, 0x51, 0x03, 0x0F, 0x42,
                                         0x40, 0x87, 0x40, 0xFF, 0x2F, 0x00})}),
         3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto seconds = MidiPlayingSeconds(c.File);
        ASSERT_TRUE(seconds.has_value());
        EXPECT_NEAR(*seconds, c.Seconds, 1e-9);
    }
}

// The synthesiser refuses the whole file for each of these, and would restart it at
// every buffer: each counts as a file that does not open.
TEST(MidiLength, WhatTheSynthesiserRefusesIsRefused) {
    const Bytes track = Track(Then(TwoBeatNote, EndOfTrack));
    Bytes wrongMagic = File(Header(0, 1, 480), {track});
    wrongMagic[0] = 'R';
    Bytes longHeader = File(Header(0, 1, 480), {track});
    const Bytes header = Header(0, 1, 480);
    longHeader[7] = 0xFF;
    Bytes headerOf8 = Header(0, 1, 480);
    headerOf8[7] = 8;
    headerOf8 = File(Then(headerOf8, {0, 0}), {track});
    Bytes manyTracks = Header(1, 128, 480);
    for (int i = 0; i < 128; ++i) manyTracks = Then(manyTracks, track);
    const struct {
        const char* Name;
        Bytes File;
    } cases[] = {
        {"empty", {}},
        {"header only, cut short", Bytes(header.begin(), header.begin() + 10)},
        {"no MThd", wrongMagic},
        {"header longer than the file", longHeader},
        {"header of 8 bytes", headerOf8},
        {"format 3", File(Header(3, 1, 480), {track})},
        {"division 0", File(Header(0, 1, 0), {track})},
        {"time code: 25 units of 40 ticks", File(Header(0, 1, 0xE728), {track})},
        {"no track declared", File(Header(0, 0, 480), {track})},
        {"a track declared and none there", File(Header(0, 1, 480), {})},
        {"more tracks declared than there are", File(Header(1, 3, 480), {track, track})},
        {"128 tracks", manyTracks},
        {"an unknown chunk before the track", File(Header(0, 1, 480), {Bytes{'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2}, track})},
        {"track claims more than the file holds", File(Header(0, 1, 480), {Track(TwoBeatNote, 1000)})},
        {"torn event", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, {0x83, 0x60, 0x90, 60}))})},
        {"meta event longer than the track", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, {0x83, 0x60, 0xFF, 0x01, 0x7F}))})},
        {"over-long delta", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}))})},
        {"a system message", File(Header(0, 1, 480), {Track(Then(Then(TwoBeatNote, {0x00, 0xF1, 0x00}), EndOfTrack))})},
        {"an escaped sysex", File(Header(0, 1, 480), {Track(Then(Then({0x00, 0xF7, 0x01, 0x7E}, TwoBeatNote), EndOfTrack))})},
        {"end of track with data", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, {0x00, 0xFF, 0x2F, 0x01, 0x00}))})},
        {"tempo of two bytes", File(Header(0, 1, 480), {Track(Then(Then({0x00, 0xFF, 0x51, 0x02, 0x0F, 0x42}, TwoBeatNote), EndOfTrack))})},
        {"time signature of three bytes",
         File(Header(0, 1, 480), {Track(Then(Then({0x00, 0xFF, 0x58, 0x03, 4, 2, 24}, TwoBeatNote), EndOfTrack))})},
        // Running status after a sysex is the sysex's: 60 is read as its length.
        {"a data byte after a sysex", File(Header(0, 1, 480), {Track({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 60, 100, 0x00, 0xFF, 0x2F, 0x00})})},
        {"running status at the start", File(Header(0, 1, 480), {Track({0x83, 0x60, 60, 100})})},
        {"a huge meta event", File(Header(0, 1, 480), {Track({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'a'})})},
        {"a huge sysex", File(Header(0, 1, 480), {Track({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 0x7E, 0xF7})})},
        // Files that play for no time at all.
        {"an empty track", File(Header(0, 1, 480), {Track({})})},
        {"tempo 0", File(Header(0, 1, 480), {Track(Then(Then({0x00, 0xFF, 0x51, 0x03, 0, 0, 0}, TwoBeatNote), EndOfTrack))})},
        {"a track length shorter than its data",
         File(Header(0, 1, 480), {Track(Then(TwoBeatNote, EndOfTrack), 1 - int(Then(TwoBeatNote, EndOfTrack).size()))})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(MidiPlayingSeconds(c.File).has_value());
    }
}

// `count` note ons `apart` ticks from each other from the start (by running status),
// all held until two seconds in; then the end of the track.
Bytes Notes(int count, uint8_t apart) {
    Bytes events = {0x00, 0x90, 40, 100};
    for (int i = 1; i < count; ++i) events.insert(events.end(), {apart, uint8_t(40 + i % 40), 100});
    const int rest = 1920 - (count - 1) * apart;  // two bytes of delta
    events.insert(events.end(), {uint8_t(0x80 | rest >> 7), uint8_t(rest & 0x7F), 40, 0});
    return Then(events, EndOfTrack);
}

// The loop restarts a piece at its sample count, so one that is over within a buffer is
// refused; a length past any count never reaches a counted end. A piece that holds more
// events than the synthesiser can keep, or can send within a buffer, is refused.
TEST(MidiLength, TheLoopTakesOnlyWhatTheSynthesiserPlaysInTime) {
    // 1 tick at 480 a beat and 120 a minute: 1/960 s, 45.9 samples at 44100.
    const Bytes oneTick = File(Header(0, 1, 480), {Track({0x01, 0xFF, 0x2F, 0x00})});
    // The longest delta (0x0FFFFFFF ticks at 1 a beat and the slowest tempo: 143 years)
    // 50,000 times: past 2^63 samples.
    Bytes endless = {0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 50000; ++i) endless.insert(endless.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00});
    // At 1 microsecond a beat the first beat is over in a microsecond; then 120 a minute.
    const Bytes fastFirstBeat = {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x01, 0x83, 0x60, 0xFF,
                                 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00};
    const MidiLoopBounds buffer{44100, 1024, UINT64_MAX, UINT64_MAX};
    const MidiLoopBounds fewEvents{44100, 1024, 8, UINT64_MAX};
    const MidiLoopBounds fourTogether{44100, 1024, UINT64_MAX, 4};
    const struct {
        const char* Name;
        Bytes File;
        MidiLoopBounds Bounds;
        std::optional<uint64_t> Samples;
    } cases[] = {
        {"a second of music", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, EndOfTrack))}), buffer, 44100},
        {"as long as the shortest", oneTick, {44100, 46, UINT64_MAX, UINT64_MAX}, 46},
        {"a sample shorter than the shortest", oneTick, {44100, 47, UINT64_MAX, UINT64_MAX}, std::nullopt},
        {"no length at all", File(Header(0, 1, 480), {Track({})}), {44100, 0, UINT64_MAX, UINT64_MAX}, std::nullopt},
        {"longer than any count", File(Header(0, 1, 1), {Track(endless)}), buffer, UINT64_MAX},
        // Six notes, their note off and the end of the track: eight events.
        {"as many events as the file may hold", File(Header(0, 1, 480), {Track(Notes(6, 100))}), fewEvents, 88200},
        {"one event more", File(Header(0, 1, 480), {Track(Notes(7, 100))}), fewEvents, std::nullopt},
        {"four notes struck together", File(Header(0, 1, 480), {Track(Notes(4, 0))}), fourTogether, 88200},
        {"five notes struck together", File(Header(0, 1, 480), {Track(Notes(5, 0))}), fourTogether, std::nullopt},
        // 24 ticks (25 ms) apart: never five within 1024 samples (23 ms).
        {"five notes a buffer apart", File(Header(0, 1, 480), {Track(Notes(5, 24))}), fourTogether, 88200},
        {"five notes together over two tracks",
         File(Header(1, 2, 480), {Track(Notes(3, 0)), Track(Notes(2, 0))}), fourTogether, std::nullopt},
        {"five notes far apart in ticks, together in time",
         File(Header(1, 2, 480), {Track(fastFirstBeat), Track(Notes(5, 120))}), fourTogether, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MidiLoopSamples(c.File, c.Bounds), c.Samples);
    }
}

TEST(MidiLength, TheShippedPieceLastsItsTwentyFourBars) {
    std::ifstream in(ZARN_DATA_DIR "/MARDEN.MID", std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    auto seconds = MidiPlayingSeconds(bytes);
    ASSERT_TRUE(seconds.has_value());
    EXPECT_NEAR(*seconds, 24 * 4 * 60 / 100.0, 0.01);  // 24 bars of 4/4 at 100 beats a minute
    const MidiLoopBounds bounds{44100, 1024, MostMidiEvents, MostMidiEventsTogether};
    EXPECT_TRUE(MidiLoopSamples(bytes, bounds).has_value());
}

}  // namespace
}  // namespace zarn
