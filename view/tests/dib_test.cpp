#include "view/dib.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "view/tests/bmp_builder.h"

namespace zarn {
namespace {

using testing::BmpLayout;
using testing::Bytes;

// A width divisible by 32 makes a row end on a four-byte boundary at every depth (48 bytes at 1
// bit, 1152 at 24), so uncompressed rows of this size carry no padding. The layouts that set no
// size of their own must default to W × H for the size checks to hold.
constexpr int32_t W = 384;
constexpr int32_t H = 32;

// Eight colours whose channels are 0 or 255: exact at every depth and mask width.
const std::vector<uint32_t> Primaries = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                         0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};

// Runs for the RLE encoders, noise for the literal runs, and no symmetry, so that a
// row taken upside down or a pixel off by one shows.
std::vector<uint8_t> TestIndices(uint32_t colours) {
    std::vector<uint8_t> indices(W * H);
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            // Left part: stripes nine pixels wide that move on by one colour per row, so (18, 1)
            // gives 18 / 9 + 1 = 3. Right part: (200, 1) gives 3 + 4 = 7.
            uint32_t i = x < 200 ? (x / 9 + y) : ((x * 31 + y * 17) % 13 + (x * y) % 7);
            indices[y * W + x] = static_cast<uint8_t>(i % colours);
        }
    }
    return indices;
}

// The palette is read without a bounds check, so it must be longer than the largest index.
std::vector<uint32_t> Expected(const std::vector<uint32_t>& palette, const std::vector<uint8_t>& indices) {
    std::vector<uint32_t> pixels;
    for (uint8_t i : indices) pixels.push_back(0xFF000000 | palette[i]);
    return pixels;
}

// DecodeDib starts at the info header, so the 14-byte file header is cut off and the little-endian
// pixel offset at byte 10, which counts from the start of the file, shrinks by the same 14.
std::optional<Bitmap> Decode(const Bytes& file) {
    uint32_t offBits = file[10] | (file[11] << 8) | (file[12] << 16) | (file[13] << 24);
    return DecodeDib(std::span(file).subspan(14), offBits - 14);
}

struct IndexedCase {
    std::string Name;
    BmpLayout Layout;
    uint32_t Colours;  // of the picture; the table may be shorter via ColoursUsed
};

TEST(DecodeDib, IndexedLayoutsDecodeToTheirPixels) {
    const IndexedCase cases[] = {
        {"1 bit", {40, 1, testing::BiRgb}, 2},
        {"4 bits", {40, 4, testing::BiRgb}, 8},
        {"8 bits", {40, 8, testing::BiRgb}, 8},
        {"8 bits, short table", {40, 8, testing::BiRgb, {}, 8}, 8},
        {"8 bits, V5 header", {124, 8, testing::BiRgb}, 8},
        {"RLE8", {40, 8, testing::BiRle8}, 8},
        {"RLE4", {40, 4, testing::BiRle4}, 8},
        {"RLE8, V4 header", {108, 8, testing::BiRle8}, 8},
        {"RLE8, every row ended", {40, 8, testing::BiRle8, {}, 0, W, H, true}, 8},
        {"RLE4, every row ended", {40, 4, testing::BiRle4, {}, 0, W, H, true}, 8},
    };
    for (const IndexedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<uint32_t> palette = Primaries;
        palette.resize(c.Layout.ColoursUsed ? c.Layout.ColoursUsed : size_t{1} << c.Layout.Bits, 0x123456);
        if (c.Colours == 2) palette = {0x102030, 0xF0E0D0};
        std::vector<uint8_t> indices = TestIndices(c.Colours);
        std::optional<Bitmap> sheet = Decode(testing::IndexedBmp(c.Layout, palette, indices));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->Width, W);
        EXPECT_EQ(sheet->Height, H);
        EXPECT_EQ(sheet->Pixels, Expected(palette, indices));
    }
}

struct TrueColourCase {
    std::string Name;
    BmpLayout Layout;
};

TEST(DecodeDib, TrueColourLayoutsDecodeToTheirPixels) {
    const TrueColourCase cases[] = {
        {"16 bits 5-5-5", {40, 16, testing::BiRgb}},
        {"16 bits 5-6-5 bit fields", {40, 16, testing::BiBitfields, {0xF800, 0x7E0, 0x1F, 0}}},
        {"16 bits 4-4-4-4 alpha bit fields", {40, 16, testing::BiAlphaBitfields, {0xF00, 0xF0, 0xF, 0xF000}}},
        {"16 bits 5-6-5 in a V5 header", {124, 16, testing::BiBitfields, {0xF800, 0x7E0, 0x1F, 0}}},
        {"24 bits", {40, 24, testing::BiRgb}},
        {"24 bits, V2 header", {52, 24, testing::BiRgb}},
        {"24 bits, V3 header", {56, 24, testing::BiRgb}},
        {"24 bits, V4 header", {108, 24, testing::BiRgb}},
        {"24 bits, V5 header", {124, 24, testing::BiRgb}},
        {"24 bits with bit fields", {40, 24, testing::BiBitfields, {0xFF, 0xFF00, 0xFF0000, 0}}},
        {"32 bits", {40, 32, testing::BiRgb}},
        {"32 bits bit fields, V5 header, alpha", {124, 32, testing::BiBitfields, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}}},
        {"32 bits 10-10-10 bit fields", {40, 32, testing::BiBitfields, {0x3FF00000, 0xFFC00, 0x3FF, 0}}},
        {"32 bits alpha bit fields", {40, 32, testing::BiAlphaBitfields, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}}},
    };
    std::vector<uint32_t> colours = Expected(Primaries, TestIndices(8));
    // The colours go in with a top byte of 0 and must come out with 0xFF, in the layouts with an
    // alpha mask too.
    for (uint32_t& c : colours) c &= 0xFFFFFF;
    for (const TrueColourCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::optional<Bitmap> sheet = Decode(testing::TrueColourBmp(c.Layout, colours));
        ASSERT_TRUE(sheet);
        for (size_t i = 0; i < colours.size(); ++i) {
            // Stops at the first wrong pixel instead of reporting up to 12288 of them.
            ASSERT_EQ(sheet->Pixels[i], 0xFF000000 | colours[i]) << "pixel " << i;
        }
    }
}

// Fields narrower than eight bits widen to the nearest eight-bit value: 5-bit 16 is 0x84
// and 6-bit 32 is 0x82, as bit replication gives too, but 5-bit 3 is 0x19 and 6-bit 11
// is 0x2D, where replication gives 0x18 and 0x2C.
TEST(DecodeDib, NarrowFieldsWidenToTheNearestEightBitValue) {
    BmpLayout plain{40, 16, testing::BiRgb};
    plain.Width = 2;
    plain.Height = 1;
    Bytes file = testing::TrueColourBmp(plain, {0, 0});
    size_t at = file.size() - 4;
    testing::Put16(file, at, 0x4210);      // 5-5-5: 16, 16, 16
    testing::Put16(file, at + 2, 0x7FFF);  // white
    BmpLayout fields{40, 16, testing::BiBitfields, {0xF800, 0x7E0, 0x1F, 0}};
    fields.Width = 2;
    fields.Height = 1;
    Bytes wide = testing::TrueColourBmp(fields, {0, 0});
    testing::Put16(wide, wide.size() - 4, 0x8410);  // 5-6-5: 16, 32, 16
    testing::Put16(wide, wide.size() - 2, 0x1970);  // 5-6-5: 3, 11, 16

    std::optional<Bitmap> a = Decode(file);
    std::optional<Bitmap> b = Decode(wide);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Pixels, (std::vector<uint32_t>{0xFF848484, 0xFFFFFFFF}));
    EXPECT_EQ(b->Pixels, (std::vector<uint32_t>{0xFF848284, 0xFF192D84}));
}

Bytes HandRle8(const Bytes& stream) {
    BmpLayout layout{40, 8, testing::BiRle8, {}, 3};
    layout.Width = 4;
    layout.Height = 2;
    return testing::AssembleBmp(layout, {0x000011, 0x000022, 0x000033}, stream);
}

TEST(DecodeDib, RleSkipsLeaveColourZeroAndLiteralRunsArePadded) {
    // Bottom row: a move right by two, one pixel of colour 2, end of line; top row: two
    // pixels of colour 1, then the end of the bitmap before the row is full.
    std::optional<Bitmap> sheet = Decode(HandRle8({0, 2, 2, 0, 1, 2, 0, 0, 2, 1, 0, 1}));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Pixels, (std::vector<uint32_t>{0xFF000022, 0xFF000022, 0xFF000011, 0xFF000011,
                                                     0xFF000011, 0xFF000011, 0xFF000033, 0xFF000011}));
    // Bottom row: an odd literal run of three with its pad byte, then one pixel.
    sheet = Decode(HandRle8({0, 3, 1, 2, 1, 0, 1, 0, 0, 0, 4, 2, 0, 1}));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Pixels, (std::vector<uint32_t>{0xFF000033, 0xFF000033, 0xFF000033, 0xFF000033,
                                                     0xFF000022, 0xFF000033, 0xFF000022, 0xFF000011}));
    // Every row ended by an end-of-line, the last one too, before the end of the bitmap,
    // byte for byte as ImageMagick writes this 4 x 2 picture in RLE8.
    sheet = Decode(HandRle8({4, 2, 0, 0, 1, 0, 1, 1, 2, 2, 0, 0, 0, 1}));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Pixels, (std::vector<uint32_t>{0xFF000011, 0xFF000022, 0xFF000033, 0xFF000033,
                                                     0xFF000033, 0xFF000033, 0xFF000033, 0xFF000033}));
}

TEST(DecodeDib, RefusesWhatIsNotACompletePicture) {
    std::vector<uint32_t> colours(W * H, 0x808080);
    Bytes good = testing::TrueColourBmp({40, 24, testing::BiRgb}, colours);
    // The unchanged file has to decode, or the refusals below could pass for an unrelated reason.
    ASSERT_TRUE(Decode(good));

    // Each case changes one header field in a fresh copy: 14 is the header size, 18 the width, 22
    // the height, 28 the depth and 30 the compression. The depth has only 16 bits; a 32-bit write
    // there would also overwrite half of the compression field.
    auto with = [&](size_t at, uint32_t value, bool wide = true) {
        Bytes file = good;
        wide ? testing::Put32(file, at, value) : testing::Put16(file, at, value);
        return file;
    };
    Bytes shortRows = good;
    // Rows of 1152 bytes have no padding, so the byte lost belongs to a pixel.
    shortRows.pop_back();
    struct Case {
        std::string Name;
        Bytes File;
    };
    // The RLE streams are for a picture of 4 × 2. {5, 1} runs one pixel too far, two row ends
    // leave no row for the next run, and {4, 1, 0, 0, 4, 1} fills all eight pixels yet is refused
    // because the end marker 0, 1 is absent.
    const Case cases[] = {
        {"core header", with(14, 12)},
        {"unknown header size", with(14, 64)},
        {"top-down", with(22, static_cast<uint32_t>(-32))},
        {"zero width", with(18, 0)},
        {"too large", with(18, 1 << 20)},
        {"unknown depth", with(28, 2, false)},
        {"RLE8 at 24 bits", with(30, testing::BiRle8)},
        {"JPEG inside", with(30, 4)},
        {"pixel rows short by one byte", shortRows},
        {"RLE run past its row", HandRle8({5, 1, 0, 1})},
        {"RLE literal run past its row", HandRle8({0, 5, 1, 1, 1, 1, 1, 0, 0, 1})},
        {"RLE past its last row", HandRle8({0, 0, 0, 0, 1, 1, 0, 1})},
        {"RLE delta past the rows", HandRle8({0, 2, 0, 3, 0, 1})},
        {"RLE without its end", HandRle8({4, 1, 0, 0, 4, 1})},
        {"RLE literal run past its data", HandRle8({0, 4, 1, 1})},
        {"RLE delta past its data", HandRle8({0, 2, 1})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Decode(c.File)) << c.Name;
    }
    // A colour table that would run past the bytes.
    BmpLayout indexed{40, 8, testing::BiRgb};
    Bytes file = testing::IndexedBmp(indexed, std::vector<uint32_t>(256), std::vector<uint8_t>(W * H));
    // The full table takes 256 × 4 = 1024 bytes; the span keeps 1000 of them, which is 250
    // entries.
    EXPECT_FALSE(DecodeDib(std::span(file).subspan(14, 40 + 1000), 40 + 1000)) << "colour table";
    // The span is 14 bytes shorter than the file, so this offset lies beyond its end.
    EXPECT_FALSE(DecodeDib(std::span(file).subspan(14), file.size())) << "pixels past the end";
}

}  // namespace
}  // namespace zarn
