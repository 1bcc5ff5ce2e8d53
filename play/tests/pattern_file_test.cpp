/*
 * Exercises loading a 384 x 32 pattern bitmap from disk into the session's look, and choosing its
 * path through a file dialog. The helpers build BMP files in memory, the fixture writes them to a
 * temporary folder, and each test then puts a path in the session and calls LoadTileSheet or
 * ChooseTileSheet. Results are read back from the session and from fakes that record message
 * boxes, terminal lines and dialogs. A failed load has to leave the earlier sheet in place, so the
 * fixture starts with a plain one to compare against. Later tests bound how much of a huge file is
 * read, and change the process's current folder to check how relative names are looked up.
 */
#include "play/pattern_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/testing/fake_file_dialogs.h"
#include "platform/testing/fake_message_boxes.h"
#include "platform/testing/fake_terminal.h"
#include "play/pattern_read.h"
#include "view/dib.h"
#include "view/tests/bmp_builder.h"
#include "view/tile_sheet.h"

namespace zarn {
namespace {

using testing::BmpLayout;
using testing::Bytes;

const std::string DataDir = ZARN_DATA_DIR;

// The box shows one of these three coarse texts, while the terminal line carries the detailed
// reason. The tests below expect the first when the path cannot be opened as given, the second
// when an opened file fails its read, and the third when the bytes are not a usable pattern.
constexpr const char* CannotOpen = "ファイルがオープンできません。";
constexpr const char* CannotRead = "ファイルを読み込みできません。";
constexpr const char* WrongFormat = "ファイルの形式が違います。";

// Packs red, green and blue into the low 24 bits and leaves the top byte zero, which is why
// comparisons with a loaded sheet add 0xFF000000. Red follows the column, green the row, blue the
// seed. With seed 9 the first pixel is 0x090009 and the last of 384 x 32 is 0x84D909 (383 * 5 + 9
// = 1924, low byte 0x84; 31 * 7 = 0xD9). Green is not masked, so it stays within its byte only up
// to row 36.
std::vector<uint32_t> Gradient(int32_t width, int32_t height, uint32_t seed) {
    std::vector<uint32_t> colours;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) colours.push_back(((x * 5 + seed) & 0xFF) << 16 | (y * 7) << 8 | (seed & 0xFF));
    }
    return colours;
}

// Different seeds give files that differ in every pixel's blue byte, so a test can tell which file
// was loaded. The defaults give the one size the loader accepts; the refusal cases pass others.
Bytes SheetFile(uint32_t seed, int32_t width = 384, int32_t height = 32) {
    BmpLayout layout{40, 24, testing::BiRgb};
    layout.Width = width;
    layout.Height = height;
    return testing::TrueColourBmp(layout, Gradient(width, height, seed));
}

// Assembles the little-endian bfOffBits. The top byte is widened to unsigned first, because
// shifting a byte of 0x80 or more by 24 as an int would reach the sign bit.
uint32_t OffBits(const Bytes& file) { return file[10] | (file[11] << 8) | (file[12] << 16) | (uint32_t{file[13]} << 24); }

// `filler` put between the colour table and the pixel rows, bfOffBits and bfSize moved on.
Bytes WithGap(Bytes file, const Bytes& filler) {
    // The old offset is taken before the insert, as it marks both where the filler goes and what
    // the new offset is counted from. Rows at 54 with 20,000 bytes of filler end up at 20,054.
    uint32_t offBits = OffBits(file);
    file.insert(file.begin() + offBits, filler.begin(), filler.end());
    testing::Put32(file, 10, offBits + static_cast<uint32_t>(filler.size()));
    testing::Put32(file, 2, static_cast<uint32_t>(file.size()));
    return file;
}

// A path that does not open gives an empty result rather than an error.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// DecodeDib is handed the bytes from the info header on, so the 14-byte file header is dropped and
// the row offset is rebased with it: 54 becomes 40. A failed decode gives an empty bitmap, which
// callers catch by checking the pixel count.
Bitmap Decoded(const Bytes& file) {
    std::optional<Bitmap> sheet = DecodeDib(std::span(file).subspan(14), OffBits(file) - 14);
    return sheet ? *sheet : Bitmap{};
}

// GoogleTest builds a new fixture for each test, so the session, the fakes' records and the folder
// do not carry over. The session holds pointers to the fakes, which are declared before it and
// therefore outlive it.
class TileSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/zarn_sheet_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Dir = pattern;
        TheSession.Os.MessageBoxes = &Boxes;
        TheSession.Os.FileDialogs = &Dialogs;
        TheSession.Os.Terminal = &Terminal;
        TheSession.Options.BaseTitle = "ZarnGame!";
        // One flat colour with blue 0x33, which none of the seeds used here produces, so the old
        // sheet cannot be mistaken for a loaded one.
        Previous = Bitmap{384, 32, std::vector<uint32_t>(384 * 32, 0xFF112233)};
        TheSession.Look.TileSheet = Previous;
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // The name is taken relative to the temporary folder and may contain a subfolder, which must
    // already exist. An existing file is replaced. The stream is a temporary that closes at the
    // end of its statement, so the bytes are in the file before the path is returned.
    std::string Write(const std::string& name, const Bytes& bytes) {
        std::string path = Dir + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    std::string Dir;
    testing::FakeMessageBoxes Boxes;
    testing::FakeFileDialogs Dialogs;
    FakeTerminal Terminal;
    Session TheSession;
    Bitmap Previous;
};

TEST_F(TileSheetTest, AGoodFileBecomesTheSheetWithoutAWord) {
    Bytes file = SheetFile(9);
    testing::Put32(file, 2, static_cast<uint32_t>(file.size() - 14));  // a writer that leaves out the file header
    TheSession.Paths.TileSheetPath = Write("good.bmp", file);
    ASSERT_TRUE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
    ASSERT_TRUE(TheSession.Look.TileSheet);
    // The first and last pixels differ in green (0 against 217), so rows taken in the wrong order
    // would show up here.
    EXPECT_EQ(TheSession.Look.TileSheet->Pixels[0], 0xFF000000 | Gradient(384, 32, 9)[0]);
    EXPECT_EQ(TheSession.Look.TileSheet->Pixels.back(), 0xFF000000 | Gradient(384, 32, 9).back());
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_TRUE(Terminal.Lines.empty());
}

// Each refused file: its message, the terminal's line with the reason, the previous
// sheet still in use, and the failed path kept for the next dialog.
TEST_F(TileSheetTest, RefusedFilesKeepThePreviousSheet) {
    Bytes good = SheetFile(1);
    // Patches one 32-bit field of the good file and then, if asked, cuts the file to `keep` bytes.
    // Patching comes first, so the offset only has to lie inside the full file.
    auto patched = [&](size_t at, uint32_t value, size_t keep = SIZE_MAX) {
        Bytes file = good;
        testing::Put32(file, at, value);
        if (keep < file.size()) file.resize(keep);
        return file;
    };
    // Everything else about this file is complete: rows start at 14 + 12 = 26, and 384 * 3 = 1152
    // bytes a row need no padding. Only the kind of header is left as a ground for refusal.
    Bytes core(14 + 12, 0);  // 12-byte core header: 16-bit width and height
    core[0] = 'B';
    core[1] = 'M';
    testing::Put32(core, 10, 26);
    testing::Put32(core, 14, 12);
    testing::Put16(core, 18, 384);
    testing::Put16(core, 20, 32);
    testing::Put16(core, 22, 1);
    testing::Put16(core, 24, 24);
    core.resize(26 + 384 * 32 * 3, 0x40);
    testing::Put32(core, 2, static_cast<uint32_t>(core.size()));

    Bytes indexed = testing::IndexedBmp({40, 8, testing::BiRgb}, std::vector<uint32_t>(256, 0x445566),
                                        std::vector<uint8_t>(384 * 32, 3));
    // Ends 500 bytes into the 1024-byte colour table. The size field is made to agree, so the cut
    // table is what gets reported, as too short rather than as damaged rows.
    Bytes tableCut(indexed.begin(), indexed.begin() + 14 + 40 + 500);
    testing::Put32(tableCut, 2, static_cast<uint32_t>(tableCut.size()));
    Bytes rle = testing::IndexedBmp({40, 8, testing::BiRle8}, std::vector<uint32_t>(256), std::vector<uint8_t>(384 * 32));
    // A row of 384 zeros is a run of 255 and one of 129; make the second 255 too.
    Bytes overrun = rle;
    // Two bytes are enough for this offset: 14 + 40 + 1024 = 1078. RLE8 data comes in pairs of
    // count and value, so the second run's count sits two bytes on, and raising it to 255 makes
    // the row 255 + 255 = 510 pixels, past 384.
    size_t offBits = overrun[10] | (overrun[11] << 8);
    ASSERT_EQ(overrun[offBits], 255);
    overrun[offBits + 2] = 255;
    Bytes rleCut(rle.begin(), rle.end() - 2);  // without its end-of-bitmap mark
    testing::Put32(rleCut, 2, static_cast<uint32_t>(rleCut.size()));
    Bytes late = WithGap(good, Bytes(20000, 0));
    Bytes lateCut(late.begin(), late.end() - 7);
    Bytes lateRleCut = WithGap(rleCut, Bytes(20000, 0));
    // The claimed size now reaches far past the file, so only the end of the real data can reveal
    // that the end-of-bitmap mark is missing.
    testing::Put32(lateRleCut, 2, 0xFFFFFFFF);

    Bytes png = good;
    png[0] = 0x89;
    png[1] = 'P';
    // This overwrites the width field too. The expected answer is still that the file is no
    // bitmap, so the leading signature has to be judged before the dimensions.
    testing::Put32(png, 18, 0x0D0A1A0A);
    Bytes twoBits = SheetFile(1);
    testing::Put16(twoBits, 28, 2);

    const std::string shortRows = "is damaged: its pixel rows are cut short or do not decode";
    const std::string tooShort = "is too short to be a bitmap of 384 x 32";
    struct Case {
        std::string Name;
        Bytes File;
        const char* Message;
        std::string Says;  // the reason on the terminal's line
    };
    // The table pins which reason wins as well as the refusal itself. A height of -32 has the
    // right size but is refused for its row order. Truncated headers and colour tables count as
    // too short, while bad offsets and missing or undecodable rows count as damage.
    const Case cases[] = {
        {"383 × 32", SheetFile(1, 383, 32), WrongFormat, "is a bitmap of 383 x 32 pixels, not 384 x 32"},
        {"385 × 32", SheetFile(1, 385, 32), WrongFormat, "is a bitmap of 385 x 32 pixels, not 384 x 32"},
        {"384 × 33", SheetFile(1, 384, 33), WrongFormat, "is a bitmap of 384 x 33 pixels, not 384 x 32"},
        {"height -32", patched(22, static_cast<uint32_t>(-32)), WrongFormat,
         "is a bitmap of 384 x 32 pixels stored top-down, not one of 384 x 32 stored bottom-up"},
        {"another kind of file", png, WrongFormat, "is not a bitmap (.bmp) file"},
        {"core header", core, WrongFormat, "is a bitmap of a kind the game does not read"},
        {"two bits a pixel", twoBits, WrongFormat,
         "is a bitmap of a kind the game does not read (2 bits a pixel, compression 0)"},
        {"file header cut short", Bytes(good.begin(), good.begin() + 10), WrongFormat, tooShort},
        {"empty file", Bytes{}, WrongFormat, tooShort},
        {"info header cut short", patched(2, 30, 30), WrongFormat, tooShort},
        {"bfSize short of the pixel rows", patched(2, 14 + 40 + 100), WrongFormat, shortRows},
        {"bfOffBits past the end", patched(10, static_cast<uint32_t>(good.size() + 10)), WrongFormat, shortRows},
        {"bfOffBits inside the file header", patched(10, 4), WrongFormat, shortRows},
        {"bfOffBits past the end, bfSize further", [&] {
             // With the size field at its maximum, the offset lies inside the claimed size, so the
             // refusal has to come from the file's real length.
             Bytes file = patched(10, static_cast<uint32_t>(good.size() + 10));
             testing::Put32(file, 2, 0xFFFFFFFF);
             return file;
         }(), WrongFormat, shortRows},
        {"rows after a gap cut short", lateCut, WrongFormat, shortRows},
        {"rows after a gap, bfSize short of them", [&] {
             Bytes file = late;
             // The good-file test accepts a size that is 14 bytes low, as if the file header had
             // been left out. This one is 7 bytes lower still, so the last row is no longer
             // covered even though the file holds it.
             testing::Put32(file, 2, static_cast<uint32_t>(late.size() - 14 - 7));
             return file;
         }(), WrongFormat, shortRows},
        {"RLE after a gap past its data, bfSize past the end", lateRleCut, WrongFormat, shortRows},
        {"pixel rows cut short", patched(2, static_cast<uint32_t>(good.size() - 7), good.size() - 7), WrongFormat,
         shortRows},
        {"pixel rows cut short, bfSize as before", Bytes(good.begin(), good.end() - 7), WrongFormat, shortRows},
        {"colour table past the bytes read", tableCut, WrongFormat, tooShort},
        {"RLE run past its row", overrun, WrongFormat, shortRows},
        {"RLE past its data", rleCut, WrongFormat, shortRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.Boxes.clear();
        Terminal.Lines.clear();
        TheSession.Paths.TileSheetPath = Write("bad.bmp", c.File);
        EXPECT_FALSE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
        EXPECT_EQ(Terminal.Lines,
                  std::vector<std::string>{"zarngame: cannot load the pattern " + Dir + "/bad.bmp: " + c.Says});
        // Stops the test when the count is wrong, because the checks below index the first box.
        ASSERT_EQ(Boxes.Boxes.size(), 1u);
        EXPECT_EQ(Boxes.Boxes[0].Text, c.Message);
        EXPECT_EQ(Boxes.Boxes[0].Owner, Owner::Frame);
        EXPECT_EQ(Boxes.Boxes[0].Caption, "ZarnGame!");
        EXPECT_EQ(Boxes.Boxes[0].Style, MbOk | MbIconExclamation);
        ASSERT_TRUE(TheSession.Look.TileSheet);
        EXPECT_EQ(TheSession.Look.TileSheet->Pixels, Previous.Pixels);
        EXPECT_EQ(TheSession.Paths.TileSheetPath, Dir + "/bad.bmp");
        // The file's reader and a decode of the bytes in memory see one file alike.
        EXPECT_EQ(DecodeTileSheet(c.File).Why, ReadTileSheet(Dir + "/bad.bmp", "").Why);
    }
}

// bfSize only bounds the read: a file that holds every row loads whatever it claims.
TEST_F(TileSheetTest, ABfSizePastTheEndReadsWhatTheFileHolds) {
    const Bytes good = SheetFile(6);
    // One byte too many, a value near the top of the signed 32-bit range, and one that would be -1
    // if read as signed.
    for (uint32_t declared : {static_cast<uint32_t>(good.size() + 1), 0x7FFFFFF0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(declared);
        Bytes file = good;
        testing::Put32(file, 2, declared);
        // Put back on each round; otherwise a failed load would leave the last round's identical
        // picture and the pixel check would still pass.
        TheSession.Look.TileSheet = Previous;
        TheSession.Paths.TileSheetPath = Write("long.bmp", file);
        EXPECT_TRUE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
        EXPECT_TRUE(Boxes.Boxes.empty());
        EXPECT_EQ(TheSession.Look.TileSheet->Pixels.back(), 0xFF000000 | Gradient(384, 32, 6).back());
    }
}

// The rows may start anywhere after the colour table: past a gap, or past the colour
// profile a version-5 header embeds there.
TEST_F(TileSheetTest, RowsThatStartLateLoad) {
    const Bytes contrast = ReadFile(DataDir + "/CONTRAST.BMP");
    // 54 is 14 + 40, so the rows follow a 40-byte info header directly and the inserted gap is the
    // only one in the file.
    ASSERT_EQ(OffBits(contrast), 54u);

    BmpLayout v5{124, 24, testing::BiRgb};
    const Bytes plainV5 = testing::TrueColourBmp(v5, Gradient(384, 32, 8));
    Bytes profile(64 << 10, 0x33);  // larger than many, smaller than a printer's
    // 65,536 is 0x00010000, so the four bytes become 0, 1, 0, 0. ICC profiles are big-endian,
    // unlike the BMP fields around them.
    for (int i = 0; i < 4; ++i) profile[i] = static_cast<uint8_t>(profile.size() >> (24 - 8 * i));  // big-endian size
    // The signature that an ICC profile header carries at byte 36.
    profile[36] = 'a', profile[37] = 'c', profile[38] = 's', profile[39] = 'p';
    Bytes embedded = WithGap(plainV5, profile);
    testing::Put32(embedded, 14 + 56, 0x4D424544);  // 'MBED'
    // The profile's offset is counted from the info header, so 124 means right after it, at byte
    // 138 of the file, where the gap was inserted.
    testing::Put32(embedded, 14 + 112, 124);         // from the info header's start
    testing::Put32(embedded, 14 + 116, static_cast<uint32_t>(profile.size()));

    // The least thrifty RLE8 there is: a run of one for every pixel.
    BmpLayout rleLayout{40, 8, testing::BiRle8};
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101;
    // Each row takes 384 * 2 + 2 = 770 bytes, 24,640 in all, against 12,288 for the same pixels
    // uncompressed. A reader that limited RLE data to the uncompressed size would cut this picture
    // in half.
    Bytes singles;
    for (int32_t row = 0; row < 32; ++row) {
        for (int32_t x = 0; x < 384; ++x) singles.insert(singles.end(), {1, static_cast<uint8_t>(x + row)});
        // The pair 0, 0 ends a row; the last row takes 0, 1 instead, which ends the bitmap.
        singles.insert(singles.end(), {0, static_cast<uint8_t>(row + 1 < 32 ? 0 : 1)});
    }
    const Bytes rle = testing::AssembleBmp(rleLayout, palette, singles);
    Bytes lying = WithGap(rle, Bytes(100000, 0x11));
    testing::Put32(lying, 2, 0xFFFFFFFF);

    const struct {
        std::string Name;
        Bytes File;
        Bytes Plain;  // the same picture with its rows right after the table
    } cases[] = {
        {"CONTRAST.BMP, 20,000 bytes before its rows", WithGap(contrast, Bytes(20000, 0)), contrast},
        {"V5 header, a colour profile before the rows", embedded, plainV5},
        {"RLE8 of single pixels after 100,000 bytes, bfSize past the end", lying, rle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TheSession.Look.TileSheet = Previous;
        TheSession.Paths.TileSheetPath = Write("late.bmp", c.File);
        EXPECT_TRUE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
        EXPECT_TRUE(Boxes.Boxes.empty());
        ASSERT_TRUE(TheSession.Look.TileSheet);
        const Bitmap plain = Decoded(c.Plain);
        // Guards the comparison below: a reference that failed to decode would be empty.
        ASSERT_EQ(plain.Pixels.size(), 384u * 32);
        EXPECT_EQ(TheSession.Look.TileSheet->Pixels, plain.Pixels);
    }
}

// Reads name and number pairs until it meets rchar, the kernel's count of bytes that read calls
// have returned to this process. Extraction stops at white space, so the name keeps its colon.
// Returns 0 when the file is not there, which the caller treats as having no count.
uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:") return value;
    }
    return 0;
}

// On Linux ru_maxrss is in KiB and is a high-water mark that does not fall, so the difference of
// two calls shows only growth beyond the earlier peak.
uint64_t PeakMemoryKiB() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<uint64_t>(usage.ru_maxrss);
}

// A file of gigabytes (sparse: it costs the disk nothing) holding the largest pattern
// there can be (the longest header, a full colour table, 32-bit rows) at its head or with
// its rows gigabytes in, or RLE rows there with bfSize claiming the 4 GiB that follow:
// read as far as the pattern reaches, not whole and not into memory of the file's size.
TEST_F(TileSheetTest, AFileOfGigabytesIsReadOnlyAsFarAsAPatternGoes) {
    BmpLayout layout{124, 32, testing::BiBitfields, {0xFF0000, 0xFF00, 0xFF, 0}};
    Bytes largest = testing::TrueColourBmp(layout, Gradient(384, 32, 7));
    // Adds a full 256-entry table that 32-bit rows do not need, then moves the row offset to 14 +
    // 124 + 1024 = 1162 and sets the colour count at byte 46 to match. With 49,152 bytes of rows
    // the file comes to 50,314.
    largest.insert(largest.begin() + 14 + 124, 256 * 4, 0x5A);
    testing::Put32(largest, 10, 14 + 124 + 256 * 4);
    testing::Put32(largest, 46, 256);
    ASSERT_EQ(largest.size(), 14u + 124 + 1024 + 384 * 32 * 4);
    std::vector<uint32_t> palette(256, 0x5A5A5A);
    // Every pixel of the RLE picture uses index 1, and the other entries have another colour, so
    // the expected last pixel shows that the distant rows were really decoded.
    palette[1] = 0x123456;
    Bytes rle = testing::IndexedBmp({40, 8, testing::BiRle8}, palette, std::vector<uint8_t>(384 * 32, 1));

    // 5 GiB does not fit in 32 bits. The row offset of 3 GiB fits the unsigned field but would
    // turn negative in a signed 32-bit integer.
    constexpr off_t Huge = off_t{5} << 30;
    constexpr uint32_t Far = uint32_t{3} << 30;
    const struct {
        std::string Name;
        Bytes File;
        uint32_t RowsAt;  // 0: where the file has them
        uint32_t Last;    // the last pixel
    } cases[] = {
        {"at the head", largest, 0, 0xFF000000 | Gradient(384, 32, 7).back()},
        {"rows 3 GiB in", largest, Far, 0xFF000000 | Gradient(384, 32, 7).back()},
        {"RLE rows 3 GiB in", rle, Far, 0xFF123456},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes file = c.File;
        testing::Put32(file, 2, 0xFFFFFFFF);
        const std::string path = Write("huge.bmp", {});
        {
            std::ofstream out(path, std::ios::binary);
            // Taken before the offset field is patched, because it also says where to split the
            // source bytes. The headers go to the front, the seek leaves a hole, and the rows land
            // at the new place. The block's end closes the stream, so everything is written before
            // the file is extended and loaded.
            const uint32_t offBits = OffBits(file);
            if (c.RowsAt != 0) testing::Put32(file, 10, c.RowsAt);
            out.write(reinterpret_cast<const char*>(file.data()), offBits);
            if (c.RowsAt != 0) out.seekp(c.RowsAt);
            out.write(reinterpret_cast<const char*>(file.data()) + offBits, file.size() - offBits);
        }
        ASSERT_EQ(::truncate(path.c_str(), Huge), 0);
        TheSession.Paths.TileSheetPath = path;
        TheSession.Look.TileSheet = Previous;

        const uint64_t readBefore = BytesReadSoFar();
        const uint64_t peakBefore = PeakMemoryKiB();
        EXPECT_TRUE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
        const uint64_t read = BytesReadSoFar() - readBefore;
        const uint64_t grown = PeakMemoryKiB() - peakBefore;

        EXPECT_TRUE(Boxes.Boxes.empty());
        EXPECT_EQ(TheSession.Look.TileSheet->Pixels.back(), c.Last);
        if (readBefore != 0) {  // without the kernel's I/O accounting there is no count
            // Limits of 1 MiB read and, below, 64 MiB of memory leave ample room over a pattern of
            // about 50 KB, yet are far under what reading a gigabyte would take.
            EXPECT_LT(read, uint64_t{1} << 20);
        }
        EXPECT_LT(grown, uint64_t{64} << 10);
    }
}

TEST_F(TileSheetTest, PathsThatCannotBeOpenedAsGiven) {
    std::string good = Write("good.bmp", SheetFile(2));
    ::mkdir((Dir + "/folder.bmp").c_str(), 0700);
    // Opening a pipe that has no writer blocks by default, so a loader that simply opened it would
    // hang here.
    ASSERT_EQ(::mkfifo((Dir + "/pipe.bmp").c_str(), 0600), 0);
    // A path of exactly 255 bytes still fits; one of 256 would have to be cut.
    std::string fits = Dir + "/" + std::string(255 - Dir.size() - 1, 'f');
    std::string tooLong = Dir + "/" + std::string(256 - Dir.size() - 1, 'l');
    // Both long-named files really exist, so the refusal of the longer one is due to its length
    // and not to a missing file. Write adds the folder itself, hence the substr.
    Write(fits.substr(Dir.size() + 1), SheetFile(3));
    Write(tooLong.substr(Dir.size() + 1), SheetFile(3));
    ASSERT_EQ(tooLong.size(), 256u);
    std::filesystem::create_directory(Dir + "/data");
    TheSession.Paths.DataDirectory = Dir + "/data";
    std::filesystem::path before = std::filesystem::current_path();
    // Relative names now resolve to this folder, and the expected lines show them as full paths.
    // The checks from here to the restore are EXPECTs, which do not leave the test early and so do
    // not skip the restore.
    std::filesystem::current_path(Dir);

    const std::string line = "zarngame: cannot load the pattern ";
    // Only relative names mention the data folder, since absolute ones are not looked up there.
    // Control bytes and bytes that are not valid UTF-8 appear as \x escapes, which keeps the
    // message on one line. The name with a zero byte is built from a std::string because a plain
    // literal would end at the zero.
    const struct {
        std::string Path;
        std::string Line;
    } refused[] = {
        {Dir + "/missing.bmp", line + Dir + "/missing.bmp: not found"},
        {"missing.bmp", line + Dir + "/missing.bmp: not found (nor in the data folder " + Dir + "/data)"},
        {"--foo", line + Dir + "/--foo: not found (nor in the data folder " + Dir + "/data); the game takes no "
                  "options but --help and --version: anything else names a pattern file"},
        {Dir + "/folder.bmp", line + Dir + "/folder.bmp: is a folder, not a file"},
        {Dir + "/pipe.bmp", line + Dir + "/pipe.bmp: is not a regular file (a pipe, a device or a socket)"},
        {"/dev/null", line + "/dev/null: is not a regular file (a pipe, a device or a socket)"},
        {good + "/x", line + good + "/x: not found"},
        {tooLong, line + tooLong + ": the path is 256 bytes long, and at most 255 fit"},
        {good + std::string(1, '\0') + "x", line + good + "\\x00x: the path holds a zero byte"},
        {Dir + "/new\nline\xff.bmp", line + Dir + "/new\\x0aline\\xff.bmp: not found"},
        {Dir + "/模様.bmp", line + Dir + "/模様.bmp: not found"},  // UTF-8 reads as it is
        {Dir + "/\xf8\x80\x80.bmp", line + Dir + "/\\xf8\\x80\\x80.bmp: not found"},  // no UTF-8 lead byte
        {"", "zarngame: cannot load the pattern (no name): not found"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Path);
        Boxes.Boxes.clear();
        Terminal.Lines.clear();
        TheSession.Paths.TileSheetPath = c.Path;
        EXPECT_FALSE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
        EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{CannotOpen});
        EXPECT_EQ(Terminal.Lines, std::vector<std::string>{c.Line});
        EXPECT_EQ(TheSession.Look.TileSheet->Pixels, Previous.Pixels);
        // The session keeps the raw path; resolving and escaping affect only the message.
        EXPECT_EQ(TheSession.Paths.TileSheetPath, c.Path);
    }
    std::filesystem::current_path(before);
    // The 255-byte path loads, so the limit is inclusive.
    TheSession.Paths.TileSheetPath = fits;
    EXPECT_TRUE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
}

// A file that opens and then fails its read is told apart from one that never opened:
// /proc/self/mem is a regular file whose first bytes are no memory of the process.
TEST_F(TileSheetTest, AFileThatOpensButCannotBeReadSaysSo) {
    if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc";
    TheSession.Paths.TileSheetPath = "/proc/self/mem";
    EXPECT_FALSE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{CannotRead});
    EXPECT_EQ(Terminal.Lines, std::vector<std::string>{"zarngame: cannot load the pattern /proc/self/mem: cannot be read "
                                                       "(EIO: Input/output error)"});
    EXPECT_EQ(TheSession.Look.TileSheet->Pixels, Previous.Pixels);
}

// Root reads every file, so the refusal is seen by a child that has given its rights up.
TEST_F(TileSheetTest, AFileThatMayNotBeReadSaysSo) {
    const std::string path = Write("private.bmp", SheetFile(2));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // mkdtemp creates the folder for its owner alone. It is opened up so that the child, as
    // another user, is stopped by the file's mode and not by the folder's.
    ASSERT_EQ(::chmod(Dir.c_str(), 0755), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child's changes to the session and the fakes stay in its own memory, so its exit status
    // is the only result: 0 for the expected refusal, 1 for anything else, 2 if it could not give
    // up root, 3 if it can read the file anyway. It leaves through _exit so that it does not run
    // on into the fixture's TearDown and delete the folder.
    if (child == 0) {
        // The group has to change first, since after setuid the process no longer has the right to
        // change it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        // An ordinary user running the tests owns the file, so mode 0600 lets the child read it
        // and the parent skips the test.
        if (::access(path.c_str(), R_OK) == 0) ::_exit(3);  // a user who may read it after all
        TheSession.Paths.TileSheetPath = path;
        const bool loaded = LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look);
        const std::string want = "zarngame: cannot load the pattern " + path + ": no permission to read it";
        ::_exit(!loaded && Terminal.Lines == std::vector<std::string>{want} ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so that case fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "this user may read a file of mode 0600 that is not its own";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The shipped patterns are found from any folder, but a file of the same name in the
// current folder comes first.
TEST_F(TileSheetTest, RelativeNamesTryTheCurrentFolderThenTheDataFolder) {
    std::filesystem::create_directory(Dir + "/data");
    std::filesystem::create_directory(Dir + "/here");
    Write("data/ZARN.BMP", SheetFile(4));
    TheSession.Paths.DataDirectory = Dir + "/data";
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(Dir + "/here");

    TheSession.Paths.TileSheetPath = "ZARN.BMP";
    EXPECT_TRUE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
    // Copied out as a number because the next load replaces the sheet. Seed 4 gives 0xFF040004 and
    // seed 5 gives 0xFF050005.
    uint32_t fromData = TheSession.Look.TileSheet->Pixels[0];
    Write("here/ZARN.BMP", SheetFile(5));
    EXPECT_TRUE(LoadTileSheet(TheSession.Os, TheSession.Paths, TheSession.Options, TheSession.Look));
    uint32_t fromHere = TheSession.Look.TileSheet->Pixels[0];
    std::filesystem::current_path(before);

    EXPECT_EQ(fromData, 0xFF000000 | Gradient(384, 32, 4)[0]);
    EXPECT_EQ(fromHere, 0xFF000000 | Gradient(384, 32, 5)[0]);
    EXPECT_EQ(TheSession.Paths.TileSheetPath, "ZARN.BMP");  // stored as written, not as found
}

TEST_F(TileSheetTest, ChooseOffersBitmapsStartingFromThePathTriedLast) {
    TheSession.Paths.TileSheetPath = "/patterns/failed.bmp";
    // The first dialog answers with a path and the second is cancelled: the first call has to
    // store its answer and return true, the second to return false and leave the path alone.
    Dialogs.Answers = {std::string("/patterns/new.BMP"), std::nullopt};

    EXPECT_TRUE(ChooseTileSheet(*TheSession.Os.FileDialogs, TheSession.Paths, "模様の変更"));
    EXPECT_EQ(TheSession.Paths.TileSheetPath, "/patterns/new.BMP");
    EXPECT_FALSE(ChooseTileSheet(*TheSession.Os.FileDialogs, TheSession.Paths, "模様の選択"));
    EXPECT_EQ(TheSession.Paths.TileSheetPath, "/patterns/new.BMP");

    ASSERT_EQ(Dialogs.Dialogs.size(), 2u);
    const auto& shown = Dialogs.Dialogs[0];
    EXPECT_EQ(shown.Owner, Owner::Frame);
    EXPECT_EQ(shown.Title, "模様の変更");
    EXPECT_EQ(shown.FilterName, "ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)");
    EXPECT_EQ(shown.FilterPattern, "*.bmp");
    EXPECT_EQ(shown.Flags, 0x11804u);
    EXPECT_EQ(shown.InitialPath, "/patterns/failed.bmp");
    EXPECT_EQ(Dialogs.Dialogs[1].Title, "模様の選択");
    // The second dialog starts from the first one's answer, so the starting path follows the
    // session's current value.
    EXPECT_EQ(Dialogs.Dialogs[1].InitialPath, "/patterns/new.BMP");
}

// A name found in the data folder opens the dialog there, among the shipped patterns,
// and so does a path whose folder is gone (the install has moved): on the file of that
// name when the data folder has one. A cancel leaves the name as it was.
TEST_F(TileSheetTest, TheDialogStartsWhereARelativeNameWasFound) {
    std::filesystem::create_directory(Dir + "/data");
    std::filesystem::create_directory(Dir + "/here");
    Write("data/ZARN.BMP", SheetFile(4));
    Write("here/mine.bmp", SheetFile(5));
    TheSession.Paths.DataDirectory = Dir + "/data";
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(Dir + "/here");
    // A name found in the current folder, or in neither folder, is passed on unchanged. When a
    // path's folder is missing, the data folder's file of that name is used, or the data folder
    // itself with a trailing slash if it has none. The last case keeps its path although the file
    // is missing, because its folder exists.
    const struct {
        std::string Path, Initial;
    } cases[] = {
        {"ZARN.BMP", Dir + "/data/ZARN.BMP"},
        {"mine.bmp", "mine.bmp"},
        {"GONE.BMP", "GONE.BMP"},
        {Dir + "/data/ZARN.BMP", Dir + "/data/ZARN.BMP"},
        {Dir + "/moved/data/ZARN.BMP", Dir + "/data/ZARN.BMP"},
        {Dir + "/moved/mine.bmp", Dir + "/data/"},
        {"gone/ZARN.BMP", Dir + "/data/ZARN.BMP"},
        {Dir + "/here/GONE.BMP", Dir + "/here/GONE.BMP"},
    };
    for (const auto& c : cases) {
        Dialogs.Dialogs.clear();
        TheSession.Paths.TileSheetPath = c.Path;
        // No answer is queued, and the expected false shows that the fake then counts as
        // cancelled.
        EXPECT_FALSE(ChooseTileSheet(*TheSession.Os.FileDialogs, TheSession.Paths, "模様の変更"));
        ASSERT_EQ(Dialogs.Dialogs.size(), 1u);
        EXPECT_EQ(Dialogs.Dialogs[0].InitialPath, c.Initial) << c.Path;
        EXPECT_EQ(TheSession.Paths.TileSheetPath, c.Path);
    }
    std::filesystem::current_path(before);
}

}  // namespace
}  // namespace zarn
