#pragma once
// Where the field is drawn. One operation: copy a rectangle of a bitmap into a
// rectangle of the field, scaled by repeating pixels (no smoothing).
#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace zarn {

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void CopyScaled(const Bitmap& source, Rect from, Rect to) = 0;
};

}  // namespace zarn
