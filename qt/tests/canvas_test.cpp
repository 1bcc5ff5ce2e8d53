/*
 * Checks pixel by pixel how a bitmap is scaled onto an image, and when the field widget repaints.
 * The source pixels all differ and the target starts in a blue that none of them has, so a wrong
 * source pixel or a write outside the rectangle shows in a comparison. The canvas tests draw
 * directly, while the field test waits for paint events from the event loop.
 */
#include <gtest/gtest.h>

#include <QPaintEvent>

#include "qt/field_widget.h"
#include "qt/image_canvas.h"
#include "qt/tests/qt_test_support.h"

namespace zarn {
namespace {

// A 4 × 2 bitmap of distinct pixels.
Bitmap Tiles() {
    Bitmap b;
    b.Width = 4;
    b.Height = 2;
    // Opaque greys, 0x11 apart in each channel: i = 5 gives 0xFF555555.
    for (uint32_t i = 0; i < 8; ++i) b.Pixels.push_back(0xFF000000u | (i * 0x111111u));
    return b;
}

// Width and height count device pixels; the ratio sets how many logical pixels they cover.
QImage Blank(int w, int h, qreal ratio) {
    QImage image(w, h, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(0xFF0000FFu);
    return image;
}

uint32_t Pixel(const QImage& image, int x, int y) { return image.pixel(x, y); }

TEST(ImageCanvas, CopiesByRepeatingPixelsAndReportsOnlyTheRectangle) {
    QImage image = Blank(16, 16, 1.0);
    ImageCanvas canvas(image);
    std::vector<QRect> changed;
    canvas.OnChanged = [&](const QRect& r) { changed.push_back(r); };
    const Bitmap tiles = Tiles();
    canvas.CopyScaled(tiles, {2, 0, 2, 2}, {4, 6, 4, 4});  // 2 × 2 source to 4 × 4
    ASSERT_EQ(changed, (std::vector<QRect>{QRect(4, 6, 4, 4)}));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint32_t expected = 0xFF0000FFu;
            // Integer division repeats each source pixel twice both ways: x = 7, y = 9 reads At(2
            // + 3 / 2, 3 / 2), which is At(3, 1).
            if (x >= 4 && x < 8 && y >= 6 && y < 10) expected = tiles.At(2 + (x - 4) / 2, (y - 6) / 2);
            ASSERT_EQ(Pixel(image, x, y), expected) << x << "," << y;
        }
    }
}

TEST(ImageCanvas, FillsDevicePixelsOnAScaledScreen) {
    QImage image = Blank(8, 8, 2.0);  // a 4 × 4 logical field
    ImageCanvas canvas(image);
    const Bitmap tiles = Tiles();
    canvas.CopyScaled(tiles, {0, 0, 2, 1}, {0, 0, 2, 1});  // one to one in logical pixels
    // At ratio 2 the 2 × 1 logical target covers 4 × 2 device pixels: columns 0 and 1 show At(0,
    // 0), columns 2 and 3 At(1, 0), and row 2 stays blue.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(Pixel(image, x, 0), tiles.At(x / 2, 0));
        EXPECT_EQ(Pixel(image, x, 1), tiles.At(x / 2, 0));
    }
    EXPECT_EQ(Pixel(image, 0, 2), 0xFF0000FFu);
}

TEST(ImageCanvas, ClipsToBothPicturesAndIgnoresEmptyOrBrokenInput) {
    QImage image = Blank(4, 4, 1.0);
    ImageCanvas canvas(image);
    int reports = 0;
    canvas.OnChanged = [&](const QRect&) { ++reports; };
    const Bitmap tiles = Tiles();
    canvas.CopyScaled(tiles, {0, 0, 4, 2}, {2, 2, 8, 4});  // runs off the image's edge
    // Clipping must not change the scale of 2: (3, 3) lies one pixel into the target and still
    // reads At(0, 0). Squeezing the whole bitmap into the visible 2 × 2 would give At(2, 1).
    EXPECT_EQ(Pixel(image, 3, 3), tiles.At(0, 0));
    canvas.CopyScaled(tiles, {3, 1, 4, 4}, {0, 0, 4, 4});  // runs off the bitmap's edge
    EXPECT_EQ(Pixel(image, 0, 0), tiles.At(3, 1));
    Bitmap broken = tiles;
    // Three pixels where 4 × 2 needs eight: the bitmap is refused although the one pixel asked for
    // exists.
    broken.Pixels.resize(3);
    canvas.CopyScaled(broken, {0, 0, 1, 1}, {0, 0, 1, 1});
    canvas.CopyScaled(tiles, {0, 0, 0, 1}, {0, 0, 1, 1});
    canvas.CopyScaled(tiles, {0, 0, 1, 1}, {0, 0, -1, 1});
    // The two clipped copies report; the broken bitmap, the empty source and the negative width do
    // not.
    EXPECT_EQ(reports, 2);
}

// Records the rectangles the field is repainted in.
struct PaintSpy : QObject {
    std::vector<QRect> Rects;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        // False lets the event go on to the field, so watching does not stop the painting.
        return false;
    }
};

TEST(FieldWidget, DrawsTheWholeFieldOnceThenRepaintsOnlyChangedCells) {
    QWidget frame;
    FieldWidget field(&frame);
    field.setGeometry(0, 0, 192, 256);
    int wholePaints = 0;
    const Bitmap tiles = Tiles();
    field.Events.OnPaint = [&](Canvas& canvas) {
        ++wholePaints;
        canvas.CopyScaled(tiles, {0, 0, 1, 1}, {0, 0, 192, 256});
    };
    PaintSpy spy;
    field.installEventFilter(&spy);
    frame.show();
    ASSERT_TRUE(testing::WaitFor([&] { return wholePaints == 1 && !spy.Rects.empty(); }));
    EXPECT_EQ(field.BackingImage().pixel(100, 100), tiles.At(0, 0));

    // Forgets the first full paint, so that the next rectangles come from the cell alone.
    spy.Rects.clear();
    field.FieldCanvas().CopyScaled(tiles, {1, 1, 1, 1}, {32, 64, 32, 32});
    ASSERT_TRUE(testing::WaitFor([&] { return !spy.Rects.empty(); }));
    EXPECT_EQ(spy.Rects, (std::vector<QRect>{QRect(32, 64, 32, 32)}));
    // The cell was drawn straight onto the field's canvas, and its repaint did not call OnPaint
    // again; InvalidateAll below does bring a second call.
    EXPECT_EQ(wholePaints, 1);
    EXPECT_EQ(field.BackingImage().pixel(40, 70), tiles.At(1, 1));

    field.InvalidateAll();
    ASSERT_TRUE(testing::WaitFor([&] { return wholePaints == 2; }));
}

}  // namespace
}  // namespace zarn
