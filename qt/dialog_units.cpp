#include "qt/dialog_units.h"

#include <QFontMetrics>
#include <cstdint>

namespace zarn {

namespace {
// a * b / c rounded half away from zero, in a width that cannot overflow.
int MulDiv(int a, int b, int c) {
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}
}  // namespace

DialogUnits MeasureDialogUnits(const QFont& font) {
    // The average over the Latin letters, halved and rounded, as the dialog manager
    // measures a dialog font.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.CharWidth = (letters / 26 + 1) / 2;
    units.CharHeight = metrics.height();
    if (units.CharWidth < 1) units.CharWidth = 1;
    if (units.CharHeight < 1) units.CharHeight = 1;
    return units;
}

int DluToPixelsX(const DialogUnits& units, int x) { return MulDiv(x, units.CharWidth, 4); }
int DluToPixelsY(const DialogUnits& units, int y) { return MulDiv(y, units.CharHeight, 8); }

QRect DluToPixels(const DialogUnits& units, int x, int y, int width, int height) {
    return QRect(DluToPixelsX(units, x), DluToPixelsY(units, y), DluToPixelsX(units, width),
                 DluToPixelsY(units, height));
}

}  // namespace zarn
