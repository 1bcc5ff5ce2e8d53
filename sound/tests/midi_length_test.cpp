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
        {"end of track later than the last note", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, {0x83, 0x60, 0xFF, 0x2F, 0x00}))}), 1.5},
        {"no end-of-track event", File(Header(0, 1, 480), {Track(TwoBeatNote)}), 1.0},
        {"time code: 25 units of 40 ticks", File(Header(0, 1, 0xE728), {Track({0x87, 0x68, 0xFF, 0x2F, 0x00})}), 1.0},
        {"unknown chunk skipped",
         File(Header(0, 1, 480), {Bytes{'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2}, Track(Then(TwoBeatNote, EndOfTrack))}), 1.0},
        {"sysex and an unknown meta event",
         File(Header(0, 1, 480), {Track({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x01, 0x01, 'a', 0x83, 0x60, 0xFF, 0x2F, 0x00})}),
         0.5},
        // Torn files end where they break, as the player stops reading there.
        {"track claims more than the file holds", File(Header(0, 1, 480), {Track(TwoBeatNote, 1000)}), 1.0},
        {"torn event", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, {0x83, 0x60, 0x90, 60}))}), 1.0},
        {"meta event longer than the track", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, {0x83, 0x60, 0xFF, 0x01, 0x7F}))}), 1.0},
        {"over-long delta", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}))}), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto seconds = MidiPlayingSeconds(c.File);
        ASSERT_TRUE(seconds.has_value());
        EXPECT_NEAR(*seconds, c.Seconds, 1e-9);
    }
}

TEST(MidiLength, WhatIsNoMidiFileIsRefused) {
    const Bytes track = Track(Then(TwoBeatNote, EndOfTrack));
    Bytes wrongMagic = File(Header(0, 1, 480), {track});
    wrongMagic[0] = 'R';
    Bytes longHeader = File(Header(0, 1, 480), {track});
    const Bytes header = Header(0, 1, 480);
    longHeader[7] = 0xFF;
    const struct {
        const char* Name;
        Bytes File;
    } cases[] = {
        {"empty", {}},
        {"header only, cut short", Bytes(header.begin(), header.begin() + 10)},
        {"no MThd", wrongMagic},
        {"header longer than the file", longHeader},
        {"division 0", File(Header(0, 1, 0), {track})},
        {"no track", File(Header(0, 1, 480), {})},
        {"time code with no ticks a unit", File(Header(0, 1, 0xE700), {track})},
        // Files that play for no time at all: looped, they would restart at every buffer.
        {"an empty track", File(Header(0, 1, 480), {Track({})})},
        {"running status at the start", File(Header(0, 1, 480), {Track({0x83, 0x60, 60, 100})})},
        {"a huge meta event", File(Header(0, 1, 480), {Track({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'a'})})},
        {"a huge sysex", File(Header(0, 1, 480), {Track({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 0x7E, 0xF7})})},
        {"tempo 0", File(Header(0, 1, 480), {Track(Then(Then({0x00, 0xFF, 0x51, 0x03, 0, 0, 0}, TwoBeatNote), EndOfTrack))})},
        {"a track length shorter than its data",
         File(Header(0, 1, 480), {Track(Then(TwoBeatNote, EndOfTrack), 1 - int(Then(TwoBeatNote, EndOfTrack).size()))})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(MidiPlayingSeconds(c.File).has_value());
    }
}

// The loop restarts a piece at its sample count, so one that is over within a buffer is
// refused; a length past any count never reaches a counted end.
TEST(MidiLength, TheLoopTakesNoPieceShorterThanABuffer) {
    // 1 tick at 480 a beat and 120 a minute: 1/960 s, 45.9 samples at 44100.
    const Bytes oneTick = File(Header(0, 1, 480), {Track({0x01, 0xFF, 0x2F, 0x00})});
    // The longest delta (0x0FFFFFFF ticks at 1 a beat and the slowest tempo: 143 years)
    // 50,000 times: past 2^63 samples.
    Bytes endless = {0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 50000; ++i) endless.insert(endless.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00});
    const struct {
        const char* Name;
        Bytes File;
        uint64_t Shortest;
        std::optional<uint64_t> Samples;
    } cases[] = {
        {"a second of music", File(Header(0, 1, 480), {Track(Then(TwoBeatNote, EndOfTrack))}), 1024, 44100},
        {"as long as the shortest", oneTick, 46, 46},
        {"a sample shorter than the shortest", oneTick, 47, std::nullopt},
        {"no length at all", File(Header(0, 1, 480), {Track({})}), 0, std::nullopt},
        {"longer than any count", File(Header(0, 1, 1), {Track(endless)}), 1024, UINT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MidiLoopSamples(c.File, 44100, c.Shortest), c.Samples);
    }
}

TEST(MidiLength, TheShippedPieceLastsItsTwentyFourBars) {
    std::ifstream in(ZARN_DATA_DIR "/MARDEN.MID", std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    auto seconds = MidiPlayingSeconds(bytes);
    ASSERT_TRUE(seconds.has_value());
    EXPECT_NEAR(*seconds, 24 * 4 * 60 / 100.0, 0.01);  // 24 bars of 4/4 at 100 beats a minute
}

}  // namespace
}  // namespace zarn
