#pragma once
// The core's bitmaps as Qt images, for the program icon and the tools' pictures.
#include <QIcon>
#include <QImage>

#include "platform/bitmap.h"

namespace zarn {

// A null image when the bitmap holds fewer pixels than its size says.
QImage ImageFromBitmap(const Bitmap& bitmap);
QIcon IconFromBitmap(const Bitmap& bitmap);

}  // namespace zarn
