/*
 * Copies a core bitmap into a Qt image, which can then become an icon; unusable bitmaps give null
 * results.
 */
#include "qt/bitmap_image.h"

#include <QPixmap>
#include <cstring>

namespace zarn {

QImage ImageFromBitmap(const Bitmap& bitmap) {
    if (bitmap.Empty() || bitmap.Pixels.size() < static_cast<size_t>(bitmap.Width) * bitmap.Height) return {};
    QImage image(bitmap.Width, bitmap.Height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height; ++y) {
        // Row by row, since scanLine follows Qt's stride while the source rows lie Width pixels
        // apart.
        std::memcpy(image.scanLine(y), bitmap.Pixels.data() + static_cast<size_t>(y) * bitmap.Width,
                    static_cast<size_t>(bitmap.Width) * 4);
    }
    return image;
}

QIcon IconFromBitmap(const Bitmap& bitmap) {
    const QImage image = ImageFromBitmap(bitmap);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace zarn
