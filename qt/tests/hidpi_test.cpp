// Runs with QT_SCALE_FACTOR=2: the field's backing image holds device pixels.
#include <gtest/gtest.h>

#include "qt/field_widget.h"
#include "qt/tests/qt_test_support.h"

namespace zarn {
namespace {

TEST(FieldWidgetHiDpi, BacksTheFieldWithDevicePixelsAndPaintsCellsCrisp) {
    QWidget frame;
    FieldWidget field(&frame);
    field.setGeometry(0, 0, 192, 256);
    Bitmap tile;
    tile.Width = 2;
    tile.Height = 1;
    tile.Pixels = {0xFF112233u, 0xFF445566u};
    bool painted = false;
    field.Events.OnPaint = [&](Canvas& canvas) {
        canvas.CopyScaled(tile, {0, 0, 2, 1}, {0, 0, 2, 1});
        painted = true;
    };
    frame.show();
    ASSERT_TRUE(testing::WaitFor([&] { return painted; }));
    ASSERT_EQ(field.devicePixelRatioF(), 2.0);
    const QImage& image = field.BackingImage();
    EXPECT_EQ(image.size(), QSize(384, 512));
    EXPECT_EQ(image.pixel(1, 1), 0xFF112233u);  // one logical pixel is a 2 × 2 block
    EXPECT_EQ(image.pixel(2, 0), 0xFF445566u);
    EXPECT_EQ(image.pixel(3, 1), 0xFF445566u);
}

}  // namespace
}  // namespace zarn
