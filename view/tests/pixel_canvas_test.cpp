#include "view/pixel_canvas.h"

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

}  // namespace
}  // namespace zarn
