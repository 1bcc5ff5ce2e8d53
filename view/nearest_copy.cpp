#include "view/nearest_copy.h"

#include <algorithm>

namespace zarn {

namespace {

int64_t SourceColumn(Rect from, Rect to, int32_t x) {
    return from.X + (int64_t{x - to.X} * from.Width) / to.Width;
}

// Source columns step by whole pixels plus a remainder, as floor(k · from / to) does,
// so that no pixel costs a division.
void StretchRow(const uint32_t* sourceRow, int32_t sourceWidth, Rect from, Rect to, int32_t left, int32_t right,
                uint32_t* targetRow) {
    const int32_t step = from.Width / to.Width;
    const int64_t carry = from.Width % to.Width;
    const int64_t firstOffset = int64_t{left - to.X} * from.Width;
    int64_t sx = from.X + firstOffset / to.Width;
    int64_t remainder = firstOffset % to.Width;
    for (int32_t x = left; x < right; ++x) {
        if (sx >= 0 && sx < sourceWidth) targetRow[x] = sourceRow[sx];
        sx += step;
        remainder += carry;
        if (remainder >= to.Width) {
            remainder -= to.Width;
            ++sx;
        }
    }
}

// One to one across, the usual case: a straight copy of what both rows hold.
void CopyRow(const uint32_t* sourceRow, int32_t sourceWidth, Rect from, Rect to, int32_t left, int32_t right,
             uint32_t* targetRow) {
    const int64_t shift = int64_t{from.X} - to.X;
    const int64_t begin = std::max<int64_t>(left, -shift);
    const int64_t end = std::min<int64_t>(right, sourceWidth - shift);
    if (begin >= end) return;
    std::copy(sourceRow + begin + shift, sourceRow + end + shift, targetRow + begin);
}

}  // namespace

void CopyNearest(const Bitmap& source, Rect from, PixelTarget target, Rect to) {
    if (from.Width <= 0 || from.Height <= 0 || to.Width <= 0 || to.Height <= 0 || source.Empty()) return;
    if (source.Pixels.size() < static_cast<size_t>(source.Width) * static_cast<size_t>(source.Height)) return;
    if (target.Pixels == nullptr) return;
    const int32_t left = std::max(to.X, 0);
    const int32_t right = static_cast<int32_t>(std::min<int64_t>(int64_t{to.X} + to.Width, target.Width));
    const int32_t top = std::max(to.Y, 0);
    const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{to.Y} + to.Height, target.Height));
    if (left >= right) return;
    // An enlarged row that is its neighbour's again is copied from the row just made,
    // which holds only when every pixel of the span came from the source.
    const bool wholeSpan = SourceColumn(from, to, left) >= 0 && SourceColumn(from, to, right - 1) < source.Width;
    const uint32_t* madeRow = nullptr;
    int64_t madeFrom = -1;
    for (int32_t y = top; y < bottom; ++y) {
        const int64_t sy = from.Y + (int64_t{y - to.Y} * from.Height) / to.Height;
        if (sy < 0 || sy >= source.Height) continue;
        const uint32_t* sourceRow = &source.Pixels[static_cast<size_t>(sy) * source.Width];
        uint32_t* targetRow = target.Pixels + static_cast<size_t>(y) * target.Stride;
        if (from.Width == to.Width) {
            CopyRow(sourceRow, source.Width, from, to, left, right, targetRow);
        } else if (wholeSpan && sy == madeFrom) {
            std::copy(madeRow + left, madeRow + right, targetRow + left);
        } else {
            StretchRow(sourceRow, source.Width, from, to, left, right, targetRow);
            madeRow = targetRow;
            madeFrom = sy;
        }
    }
}

}  // namespace zarn
