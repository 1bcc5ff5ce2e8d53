// The patterns as they ship in res/data, and the program's icon in res/icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "view/dib.h"
#include "view/tile_sheet.h"

namespace zarn {
namespace {

// Checks the shipped art by loading it from the two folders the build names in macros. Raw bytes
// come in through one reader; the sheets go through the whole-file decoder, and the icon bitmap
// straight to the DIB decoder. Colours are judged by hue range rather than exact pixel value, so
// shades may vary within a range.
const std::string DataDir = ZARN_DATA_DIR;
const std::string IconDir = ZARN_ICON_DIR;

// A file that can't be opened gives an empty vector, so callers see it as a failed decode or size
// check.
std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Hue in degrees from 0 up to 360, alpha ignored, or -1 for a grey, which has none. 0xFFFF8000 has
// red as its maximum, so (0.502 - 0) / 1 * 60 gives about 30, an orange.
double Hue(uint32_t pixel) {
    double r = ((pixel >> 16) & 0xFF) / 255.0, g = ((pixel >> 8) & 0xFF) / 255.0, b = (pixel & 0xFF) / 255.0;
    double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    if (d == 0) return -1;
    double h = max == r ? (g - b) / d : max == g ? 2 + (b - r) / d : 4 + (r - g) / d;
    return h < 0 ? h * 60 + 360 : h * 60;
}

// Tiles 1 to 7 show the colours the tips name, in their order; 8 is white.
TEST(ShippedPatterns, BlocksShowTheNamedColoursInOrder) {
    struct Range {
        const char* Name;
        double From, To;
    };
    const Range colours[] = {{"green", 90, 150},  {"blue", 210, 240},     {"red", 350, 370}, {"yellow", 40, 65},
                             {"purple", 260, 295}, {"light blue", 180, 205}, {"orange", 20, 38}};
    for (const char* name : {"ZARN.BMP", "CONTRAST.BMP"}) {
        SCOPED_TRACE(name);
        SheetDecode load = DecodeTileSheet(FileBytes(DataDir + "/" + name));
        // The sheet is dereferenced next, so a refusal has to end the test here.
        ASSERT_TRUE(load.Sheet) << "refused for reason " << static_cast<int>(load.Why);
        const Bitmap& sheet = *load.Sheet;
        for (int tile = 1; tile <= 7; ++tile) {
            // One sample stands for the tile: tile 3 is read at x = 100, y = 16.
            double hue = Hue(sheet.At(tile * 32 + 4, 16));
            // Red straddles zero, so a hue of 5 becomes 365 and fits 350 to 370; orange starts at
            // 20 and stays put.
            if (hue < 20) hue += 360;
            const Range& want = colours[tile - 1];
            EXPECT_TRUE(hue >= want.From && hue <= want.To) << "tile " << tile << " should be " << want.Name << ", hue " << hue;
        }
        uint32_t white = sheet.At(8 * 32 + 4, 16);
        EXPECT_GE(std::min({(white >> 16) & 0xFF, (white >> 8) & 0xFF, white & 0xFF}), 0xD0u);
        // Each pair is compared once, and one differing pixel is enough to tell two tiles apart.
        for (int a = 0; a < 12; ++a) {
            for (int b = a + 1; b < 12; ++b) {
                if (a == 9 || b == 9) continue;  // never drawn: it may look like anything
                bool same = true;
                for (int y = 0; y < 32 && same; ++y) {
                    for (int x = 0; x < 32 && same; ++x) same = sheet.At(a * 32 + x, y) == sheet.At(b * 32 + x, y);
                }
                EXPECT_FALSE(same) << "tiles " << a << " and " << b;
            }
        }
    }
}

// The pattern dialog opens in the data folder and offers every bitmap there, in any
// case of its extension: each must be a pattern that loads.
TEST(ShippedPatterns, EveryBitmapInTheDataFolderIsAPattern) {
    int patterns = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir)) {
        const std::string name = entry.path().filename().string();
        std::string extension = entry.path().extension().string();
        // tolower is undefined for negative values, which a plain char may hold.
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension != ".bmp") continue;
        SCOPED_TRACE(name);
        EXPECT_TRUE(DecodeTileSheet(FileBytes(entry.path().string())).Sheet.has_value());
        ++patterns;
    }
    // An exact count keeps an empty folder from passing; adding a pattern means raising it.
    EXPECT_EQ(patterns, 2);
}

TEST(ShippedPatterns, IconIsThirtyTwoSquareInSixteenColoursWithALargerPng) {
    std::vector<uint8_t> file = FileBytes(IconDir + "/ZN_ICON.BMP");
    // 14 bytes of file header plus 40 of info header, which the fixed indexes below rely on.
    ASSERT_GT(file.size(), 54u);
    EXPECT_EQ(file[28], 4);  // bits per pixel
    // The offset in the file counts from its start, but the span begins after the file header,
    // hence the 14 taken off. Only the low byte is read, enough for offsets under 256.
    std::optional<Bitmap> icon = DecodeDib(std::span(file).subspan(14), file[10] - 14);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width, 32);
    EXPECT_EQ(icon->Height, 32);

    std::ifstream png(IconDir + "/zarngame.png", std::ios::binary);
    // Zero-filled, so a missing or short file fails the signature check.
    std::vector<uint8_t> head(24);
    png.read(reinterpret_cast<char*>(head.data()), 24);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
    // PNG stores sizes big-endian; these are the low two of the width's four bytes, 1 << 8 | 0 for
    // 256.
    EXPECT_EQ(head[18] << 8 | head[19], 256);  // width
    EXPECT_EQ(head[22] << 8 | head[23], 256);  // height
}

}  // namespace
}  // namespace zarn
