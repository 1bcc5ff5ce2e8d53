#include "qt/image_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zarn {

int DeviceEdge(int logical, qreal ratio) { return static_cast<int>(std::floor(logical * ratio + 0.5)); }

void ImageCanvas::CopyScaled(const Bitmap& source, Rect from, Rect to) {
    if (source.Empty() || Image.isNull() || from.Width <= 0 || from.Height <= 0 || to.Width <= 0 || to.Height <= 0) {
        return;
    }
    if (source.Pixels.size() < static_cast<size_t>(source.Width) * static_cast<size_t>(source.Height)) return;
    const qreal ratio = Image.devicePixelRatio();
    const int left = DeviceEdge(to.X, ratio), right = DeviceEdge(to.X + to.Width, ratio);
    const int top = DeviceEdge(to.Y, ratio), bottom = DeviceEdge(to.Y + to.Height, ratio);
    const int spanX = right - left, spanY = bottom - top;
    if (spanX <= 0 || spanY <= 0) return;

    const int firstX = std::max(left, 0), lastX = std::min(right, Image.width());
    const int firstY = std::max(top, 0), lastY = std::min(bottom, Image.height());
    for (int y = firstY; y < lastY; ++y) {
        const int64_t sy = from.Y + static_cast<int64_t>(y - top) * from.Height / spanY;
        if (sy < 0 || sy >= source.Height) continue;
        auto* row = reinterpret_cast<uint32_t*>(Image.scanLine(y));
        const uint32_t* sourceRow = source.Pixels.data() + sy * source.Width;
        for (int x = firstX; x < lastX; ++x) {
            const int64_t sx = from.X + static_cast<int64_t>(x - left) * from.Width / spanX;
            if (sx < 0 || sx >= source.Width) continue;
            row[x] = sourceRow[sx] | 0xFF000000u;
        }
    }
    if (ReportChanges && OnChanged) OnChanged(QRect(to.X, to.Y, to.Width, to.Height));
}

}  // namespace zarn
