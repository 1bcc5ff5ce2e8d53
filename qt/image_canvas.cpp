/*
 * Scales a bitmap part into the backing image, then reports the logical rectangle. Empty or
 * unusable input returns early, with nothing drawn or reported.
 */
#include "qt/image_canvas.h"

#include <cmath>
#include <cstdint>

#include "view/nearest_copy.h"

namespace zarn {

// Edges are rounded, not widths: at ratio 1.5, edges 0, 1, 2, 3 become 0, 2, 3, 5, leaving no gap
// or overlap.
int DeviceEdge(int logical, qreal ratio) { return static_cast<int>(std::floor(logical * ratio + 0.5)); }

void ImageCanvas::CopyScaled(const Bitmap& source, Rect from, Rect to) {
    if (source.Empty() || Image.isNull() || Image.depth() != 32 || from.Width <= 0 || from.Height <= 0 ||
        to.Width <= 0 || to.Height <= 0) {
        return;
    }
    if (source.Pixels.size() < static_cast<size_t>(source.Width) * static_cast<size_t>(source.Height)) return;
    const qreal ratio = Image.devicePixelRatio();
    const int left = DeviceEdge(to.X, ratio), right = DeviceEdge(to.X + to.Width, ratio);
    const int top = DeviceEdge(to.Y, ratio), bottom = DeviceEdge(to.Y + to.Height, ratio);
    // Below ratio 1 a cell can vanish: at 0.5, edges 1 and 2 both give 1.
    if (right <= left || bottom <= top) return;

    const PixelTarget target{reinterpret_cast<uint32_t*>(Image.bits()), Image.width(), Image.height(),
                             static_cast<size_t>(Image.bytesPerLine()) / sizeof(uint32_t)};
    CopyNearest(source, from, target, {left, top, right - left, bottom - top});
    if (ReportChanges && OnChanged) OnChanged(QRect(to.X, to.Y, to.Width, to.Height));
}

}  // namespace zarn
