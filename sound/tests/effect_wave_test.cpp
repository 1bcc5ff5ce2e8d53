// Which wave files may become an effect: the header check that stands between a file
// the player names and the sound library.
#include "sound/effect_wave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound/sound_file.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Also the default rate of Format, so a row that names no rate has a stretch ratio of 1.
constexpr uint32_t Device = 44100;

// Lowest byte first, as RIFF stores numbers: Put(out, 44100, 4) appends 44 AC 00 00 in hex.
void Put(Bytes& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Append(Bytes& out, const Bytes& more) {
    for (uint8_t b : more) out.push_back(b);
}
// Copies exactly four characters, so a shorter name must be padded with spaces, as "fmt " is.
void PutId(Bytes& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
}

// The size field takes `declared` as it is given. An odd body gets a zero byte after it that the
// size does not count, which keeps the next chunk on an even offset.
Bytes Chunk(const char* id, const Bytes& body, uint32_t declared) {
    Bytes c;
    PutId(c, id);
    Put(c, declared, 4);
    Append(c, body);
    if (body.size() % 2) c.push_back(0);
    return c;
}
Bytes Chunk(const char* id, const Bytes& body) { return Chunk(id, body, uint32_t(body.size())); }

// The defaults describe 16-bit mono PCM at 44100 Hz, so a row names only the fields in which it
// differs.
struct Format {
    uint16_t Tag = 1, Channels = 1;
    uint32_t Rate = 44100;
    uint16_t Bits = 16, Align = 0;  // 0: a frame's bytes
    Bytes Extra = {};
};

Bytes Fmt(const Format& f) {
    Bytes b;
    // For 16-bit mono this is 1 * 16 / 8 = 2. Formats under a byte a frame, such as 4-bit mono,
    // would come to 0 by integer division, so the ADPCM rows state their block size in Align.
    const uint16_t align = f.Align ? f.Align : uint16_t(f.Channels * f.Bits / 8);
    Put(b, f.Tag, 2);
    Put(b, f.Channels, 2);
    Put(b, f.Rate, 4);
    Put(b, f.Rate * align, 4);
    Put(b, align, 2);
    Put(b, f.Bits, 2);
    Append(b, f.Extra);
    return Chunk("fmt ", b);
}

// The head of a data chunk that says `declared` bytes follow.
Bytes Data(uint32_t declared) { return {'d', 'a', 't', 'a', uint8_t(declared), uint8_t(declared >> 8),
                                        uint8_t(declared >> 16), uint8_t(declared >> 24)}; }

// The RIFF size stays zero here. Rows built this way are expected to fit, so the check must not
// refuse a wave for that field.
Bytes Riff(std::initializer_list<Bytes> chunks, const char* form = "WAVE") {
    Bytes r = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
    PutId(r, form);
    for (const Bytes& c : chunks) Append(r, c);
    return r;
}

// An extensible format's tail for the encoding `tag`, with the GUID's tail `tail`.
Bytes Extensible(uint16_t tag, uint8_t tail = 0x71) {
    // The leading 22 counts what follows it: 2 bytes of valid bits, 4 of channel mask and 16 of
    // GUID. The GUID opens with the encoding tag in 4 bytes, then come the 11 fixed ones and
    // `tail`, so changing `tail` alone makes the GUID unknown.
    Bytes e;
    Put(e, 22, 2);       // cbSize
    Put(e, 24, 2);       // valid bits
    Put(e, 0x3F, 4);     // channel mask
    Put(e, tag, 4);
    for (uint8_t b : {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B}) e.push_back(b);
    e.push_back(tail);
    return e;
}

// A file of `size` bytes: `head`, then zeros, so that a file of minutes costs no memory.
struct File {
    Bytes Head;
    uint64_t Size;
};
// `samples` is what the file really holds, apart from what its data chunk declares; a smaller
// number here makes a file that ends early.
File Samples(Bytes head, uint64_t samples) { return {head, head.size() + samples}; }

// Serves the file through a read callback. A read at or past Size gives 0 bytes and one that
// crosses it is cut short, even when Head goes on: the "format cut short" row has 36 bytes of head
// but a Size of 30, so the last 6 are never seen.
WaveCheck Check(const File& file) {
    return CheckEffectWave(
        [&](uint64_t at, std::span<uint8_t> into) {
            if (at >= file.Size) return size_t{0};
            const size_t n = size_t(std::min<uint64_t>(into.size(), file.Size - at));
            for (size_t i = 0; i < n; ++i) into[i] = at + i < file.Head.size() ? file.Head[at + i] : 0;
            return n;
        },
        file.Size, Device);
}

const Format Mono16;
// IMA ADPCM, mono, 36-byte blocks: 4 header bytes, then 64 frames in 32 bytes, plus one.
Format Ima(uint16_t statedFrames) {
    // The first 2 is the length of the extra field, which holds the frames a block claims. With 0
    // there, the count must come from the block's bytes: 1 + 64 = 65 frames in 36 bytes, or 10 *
    // 65 * 8 = 5200 work bytes for ten blocks.
    Bytes extra;
    Put(extra, 2, 2);
    Put(extra, statedFrames, 2);
    return {.Tag = 0x11, .Channels = 1, .Rate = 44100, .Bits = 4, .Align = 36, .Extra = extra};
}

// A frame of 16-bit stereo at the device's rate works through 8 bytes.
constexpr uint32_t FramesAtBound = uint32_t(MaxEffectWorkBytes / 8);

// Runs each row through the check and compares the verdict, then the layout of those that fit.
// Rows with another verdict leave the two numbers at zero, as they are not compared. An odd header
// is paired with plausible samples, so that a row fails for the one reason it names.
TEST(EffectWave, HeadersJudgedBeforeTheLibrarySeesThem) {
    const Bytes list = Chunk("LIST", Bytes(30, 'x'));
    const struct {
        const char* Name;
        File Wave;
        WaveVerdict Verdict;
        // Frames times 4-byte floats times channels, with mono counted as two, times the
        // rounded-up rate ratio. 1000 frames of 8-bit mono at 32000 Hz give 1000 * 8 * 2 = 16000,
        // since 44100 / 32000 rounds up to 2.
        uint64_t WorkBytes = 0;  // when it fits
        // The bytes really there, not those declared: 1000 for the row whose chunk says 1 << 20
        // but whose file ends after 1000.
        uint32_t DataBytes = 0;
    } cases[] = {
        // 0.9 s as the shipped start sound: floats in two channels, 8 bytes a frame.
        {"16-bit mono 44.1 kHz", Samples(Riff({Fmt(Mono16), Data(79380)}), 79380), WaveVerdict::Fits, 317520, 79380},
        {"chunks before the format and the samples", Samples(Riff({list, Fmt(Mono16), list, Data(2000)}), 2000),
         WaveVerdict::Fits, 8000, 2000},
        // Below the device's rate each frame is stretched by the ratio, rounded up.
        {"8-bit mono 32 kHz", Samples(Riff({Fmt({.Rate = 32000, .Bits = 8}), Data(1000)}), 1000),
         WaveVerdict::Fits, 16000, 1000},
        {"extensible PCM, 6 channels 48 kHz 24-bit",
         Samples(Riff({Fmt({.Tag = 0xFFFE, .Channels = 6, .Rate = 48000, .Bits = 24, .Extra = Extensible(1)}),
                       Data(18000)}), 18000),
         WaveVerdict::Fits, 1000 * 6 * 4, 18000},
        {"IMA ADPCM", Samples(Riff({Fmt(Ima(0)), Data(36 * 10)}), 36 * 10), WaveVerdict::Fits, 10 * 65 * 8, 360},
        {"samples declared past the file's end: those there count",
         Samples(Riff({Fmt(Mono16), Data(1 << 20)}), 1000), WaveVerdict::Fits, 4000, 1000},
        {"at the bound", Samples(Riff({Fmt({.Channels = 2}), Data(FramesAtBound * 4)}), FramesAtBound * 4),
         WaveVerdict::Fits, MaxEffectWorkBytes, FramesAtBound * 4},
        {"a frame past the bound", Samples(Riff({Fmt({.Channels = 2}), Data(FramesAtBound * 4 + 4)}),
                                           FramesAtBound * 4 + 4),
         WaveVerdict::TooLong},
        {"4 MiB of 8-bit mono 2000 Hz", Samples(Riff({Fmt({.Rate = 2000, .Bits = 8}), Data(4 << 20)}), 4 << 20),
         WaveVerdict::TooLong},
        {"60 MiB of 8-bit mono 8000 Hz", Samples(Riff({Fmt({.Rate = 8000, .Bits = 8}), Data(60 << 20)}), 60 << 20),
         WaveVerdict::TooLong},
        // The block's own count is believed when it says more than the bytes hold.
        {"ADPCM blocks that claim 65535 frames each", Samples(Riff({Fmt(Ima(65535)), Data(36 * 20)}), 36 * 20),
         WaveVerdict::TooLong},
        {"1 Hz", Samples(Riff({Fmt({.Rate = 1, .Bits = 8}), Data(4096)}), 4096), WaveVerdict::Rate},
        {"under the lowest rate", Samples(Riff({Fmt({.Rate = MinEffectRate - 1, .Bits = 8}), Data(10)}), 10),
         WaveVerdict::Rate},
        {"over the highest rate", Samples(Riff({Fmt({.Rate = MaxEffectRate + 1}), Data(10)}), 10),
         WaveVerdict::Rate},
        {"no channel", Samples(Riff({Fmt({.Channels = 0, .Align = 2}), Data(10)}), 10), WaveVerdict::Channels},
        {"nine channels", Samples(Riff({Fmt({.Channels = 9}), Data(180)}), 180), WaveVerdict::Channels},
        {"12-bit PCM", Samples(Riff({Fmt({.Bits = 12, .Align = 2}), Data(10)}), 10), WaveVerdict::Bits},
        {"64-bit float", Samples(Riff({Fmt({.Tag = 3, .Bits = 64}), Data(80)}), 80), WaveVerdict::Bits},
        {"MPEG in a wave", Samples(Riff({Fmt({.Tag = 0x55, .Bits = 0, .Align = 1}), Data(10)}), 10),
         WaveVerdict::Encoding},
        {"extensible of an unknown GUID",
         Samples(Riff({Fmt({.Tag = 0xFFFE, .Extra = Extensible(1, 0x72)}), Data(10)}), 10), WaveVerdict::Encoding},
        {"ADPCM blocks too small for their headers",
         Samples(Riff({Fmt({.Tag = 0x11, .Channels = 2, .Bits = 4, .Align = 8}), Data(80)}), 80),
         WaveVerdict::Encoding},
        {"no RIFF", Samples(Bytes(64, 'x'), 0), WaveVerdict::NotWave},
        {"a RIFF of another form", Samples(Riff({Fmt(Mono16), Data(10)}, "AVI "), 10), WaveVerdict::NotWave},
        {"samples before the format", Samples(Riff({Data(0), Fmt(Mono16), Data(10)}), 10), WaveVerdict::NotWave},
        {"endless empty chunks", Samples(Riff({Bytes(8 * 200, 0), Fmt(Mono16), Data(10)}), 10),
         WaveVerdict::NotWave},
        {"header cut short", {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'}, 11}, WaveVerdict::Truncated},
        {"format cut short", {Riff({Fmt(Mono16)}), 12 + 8 + 10}, WaveVerdict::Truncated},
        {"format shorter than its fields", Samples(Riff({Chunk("fmt ", Bytes(14, 1)), Data(10)}), 10),
         WaveVerdict::Truncated},
        {"no samples chunk", Samples(Riff({Fmt(Mono16), list}), 0), WaveVerdict::Truncated},
        {"an empty samples chunk", Samples(Riff({Fmt(Mono16), Data(0)}), 0), WaveVerdict::Truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const WaveCheck check = Check(c.Wave);
        // A wrong verdict ends the whole test, so the rows after it do not run; the trace above
        // names the row.
        ASSERT_EQ(check.Verdict, c.Verdict);
        if (c.Verdict != WaveVerdict::Fits) continue;
        EXPECT_EQ(check.Layout.WorkBytes, c.WorkBytes);
        EXPECT_EQ(check.Layout.DataBytes, c.DataBytes);
        // Whatever the chunk declares, the range to be read must end within the file.
        EXPECT_LE(check.Layout.DataAt + check.Layout.DataBytes, c.Wave.Size);
        // What the library is handed is judged as the file was.
        const Bytes header = EffectWaveHeader(check.Layout, check.Layout.DataBytes);
        // The rebuilt header goes through the same check with zeros for samples, which is enough
        // because the verdict rests on the headers and sizes.
        const WaveCheck rebuilt = Check(Samples(header, check.Layout.DataBytes));
        ASSERT_EQ(rebuilt.Verdict, WaveVerdict::Fits);
        EXPECT_EQ(rebuilt.Layout.WorkBytes, check.Layout.WorkBytes);
        EXPECT_EQ(rebuilt.Layout.Format, check.Layout.Format);
        // The samples start right after the rebuilt header, so the two can be joined with nothing
        // between them.
        EXPECT_EQ(rebuilt.Layout.DataAt, header.size());
    }
}

// Gives each test real files in a temporary directory. The process id in its name keeps test
// processes that run side by side out of each other's files.
class EffectWaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("zarn_effect_wave_" + std::to_string(::getpid()));
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    // Replaces a file of the same name. The stream is a temporary that closes at the end of its
    // statement, so the bytes are written out before the path is returned.
    std::string Write(const char* name, const Bytes& bytes) {
        const fs::path path = Dir / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    fs::path Dir;
};

// The library gets the format and the samples, and nothing the check did not read.
TEST_F(EffectWaveFile, TheWaveHandedOnHoldsTheCheckedFormatAndTheSamplesOnly) {
    Bytes samples;
    // Values from 0 to 29700, all different, so samples shifted or dropped in the copy would show.
    for (int i = 0; i < 100; ++i) Put(samples, uint32_t(i * 300), 2);
    Bytes file = Riff({Chunk("LIST", Bytes(30, 'x')), Fmt(Mono16), Chunk("data", samples), Chunk("id3 ", Bytes(50, 'y'))});
    const std::string path = Write("tagged.wav", file);

    // With false the file is only judged and no bytes come back; with true they do.
    const EffectWave looked = OpenEffectWave(path, Device, false);
    EXPECT_EQ(looked.Verdict, WaveVerdict::Fits);
    EXPECT_TRUE(looked.Bytes.empty());

    const EffectWave read = OpenEffectWave(path, Device, true);
    ASSERT_EQ(read.Verdict, WaveVerdict::Fits);
    Bytes expected = Riff({Fmt(Mono16), Chunk("data", samples)});
    // The size field counts all but the first 8 bytes: 12 + 24 + 208 = 244 in the file, so 236.
    // Riff leaves it zero, hence the patch here.
    const uint32_t riffSize = uint32_t(expected.size() - 8);
    for (int i = 0; i < 4; ++i) expected[4 + i] = uint8_t(riffSize >> (8 * i));
    EXPECT_EQ(read.Bytes, expected);
}

TEST_F(EffectWaveFile, WhatIsNoFitFileIsUnreadable) {
    const fs::path fifo = Dir / "pipe.wav";
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test instead
    // of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = Write("big.wav", Riff({Fmt(Mono16), Data(100)}));
    // The headers are good and the declared samples are there, so one byte over the cap is the
    // only ground for refusing this file.
    fs::resize_file(big, MaxWaveFileBytes + 1);
    for (const std::string& path : {Dir.string(), fifo.string(), std::string("/dev/zero"), big,
                                    (Dir / "missing.wav").string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(OpenEffectWave(path, Device, true).Verdict, WaveVerdict::Unreadable);
    }
    EXPECT_FALSE(StampOf(Dir.string()));
    EXPECT_FALSE(StampOf(fifo.string()));
}

// A cue finds a file changed on disk by its stamp, also one rewritten at the same size.
TEST_F(EffectWaveFile, TheStampChangesWithTheFile) {
    const std::string path = Write("tone.wav", Riff({Fmt(Mono16), Data(4), Bytes(4, 1)}));
    const auto first = StampOf(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(StampOf(path), first);
    Write("tone.wav", Riff({Fmt(Mono16), Data(4), Bytes(4, 2)}));
    // Both writes may fall within one tick of the file system's clock, so the time is moved on by
    // a second to make the stamps differ for certain.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
    const auto second = StampOf(path);
    ASSERT_TRUE(second);
    // With equal sizes, the difference below has to come from another part of the stamp.
    EXPECT_EQ(second->Size, first->Size);
    EXPECT_NE(second, first);
}

}  // namespace
}  // namespace zarn
