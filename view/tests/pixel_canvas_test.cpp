#include "view/pixel_canvas.h"

#include "view/nearest_copy.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

Bitmap Numbered(int32_t width, int32_t height) {
    Bitmap b{width, height, {}};
    for (int32_t i = 0; i < width * height; ++i) b.Pixels.push_back(0xFF000000 | static_cast<uint32_t>(i + 1));
    return b;
}

// A copy that reaches past either picture writes only what lies inside both.
TEST(PixelCanvas, CopiesClipToBothPictures) {
    Bitmap source = Numbered(4, 4);
    struct Case {
        Rect From;
        Rect To;
        std::vector<uint32_t> Expected;  // the 3 × 2 canvas afterwards, 0 untouched
    };
    const Case cases[] = {
        {{0, 0, 4, 4}, {-2, -2, 4, 4}, {0xFF00000B, 0xFF00000C, 0, 0xFF00000F, 0xFF000010, 0}},
        {{2, 2, 4, 4}, {0, 0, 4, 4}, {0xFF00000B, 0xFF00000C, 0, 0xFF00000F, 0xFF000010, 0}},
        {{-1, 0, 2, 1}, {1, 0, 2, 1}, {0, 0, 0xFF000001, 0, 0, 0}},
        {{0, 0, 1, 1}, {2, 1, 100000, 100000}, {0, 0, 0, 0, 0, 0xFF000001}},
        {{0, 0, 4, 4}, {1, 0, 0, 2}, {0, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 4}, {0, 0, 3, 2}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(3, 2, 0);
        canvas.CopyScaled(source, c.From, c.To);
        EXPECT_EQ(canvas.Image.Pixels, c.Expected) << c.To.X << "," << c.To.Y;
    }
}

TEST(PixelCanvas, ShrinksByPickingPixels) {
    PixelCanvas canvas(2, 1, 0);
    canvas.CopyScaled(Numbered(4, 1), {0, 0, 4, 1}, {0, 0, 2, 1});
    EXPECT_EQ(canvas.Image.Pixels, (std::vector<uint32_t>{0xFF000001, 0xFF000003}));
}

// The desktop's image may pad its rows; a copy must step by the padded row.
TEST(CopyNearest, StepsByTheTargetsPaddedRows) {
    const Bitmap source = Numbered(2, 2);
    for (const Rect from : {Rect{0, 0, 2, 2}, Rect{0, 0, 1, 1}}) {  // one to one, and stretched
        std::vector<uint32_t> pixels(4 * 2, 0);
        CopyNearest(source, from, {pixels.data(), 2, 2, 4}, {0, 0, 2, 2});
        const std::vector<uint32_t> expected = from.Width == 2
            ? std::vector<uint32_t>{0xFF000001, 0xFF000002, 0, 0, 0xFF000003, 0xFF000004, 0, 0}
            : std::vector<uint32_t>{0xFF000001, 0xFF000001, 0, 0, 0xFF000001, 0xFF000001, 0, 0};
        EXPECT_EQ(pixels, expected) << from.Width;
    }
}

// An enlarged row may repeat the one above only where the whole span came from the
// source: a pixel clipped at the source's edge keeps what its own row held.
TEST(CopyNearest, RepeatsAnEnlargedRowOnlyWhereItIsWhollyCopied) {
    const Bitmap source = Numbered(2, 1);
    std::vector<uint32_t> pixels = {10, 11, 12, 13, 14, 15, 16, 17};
    CopyNearest(source, {-1, 0, 2, 1}, {pixels.data(), 4, 2, 4}, {0, 0, 4, 2});
    EXPECT_EQ(pixels, (std::vector<uint32_t>{10, 11, 0xFF000001, 0xFF000001, 14, 15, 0xFF000001, 0xFF000001}));
    CopyNearest(source, {0, 0, 2, 1}, {pixels.data(), 4, 2, 4}, {0, 0, 4, 2});
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFF000001, 0xFF000001, 0xFF000002, 0xFF000002, 0xFF000001,
                                             0xFF000001, 0xFF000002, 0xFF000002}));
}

}  // namespace
}  // namespace zarn
