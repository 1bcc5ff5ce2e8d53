#pragma once
// Dialog units: a quarter of the dialog font's average character width across, an
// eighth of its height down, rounded as the classic dialog manager rounds.
#include <QFont>
#include <QRect>

namespace zarn {

struct DialogUnits {
    int CharWidth = 8;    // the font's average character width, pixels
    int CharHeight = 16;  // the font's line height, pixels
};

DialogUnits MeasureDialogUnits(const QFont& font);
int DluToPixelsX(const DialogUnits& units, int x);
int DluToPixelsY(const DialogUnits& units, int y);
QRect DluToPixels(const DialogUnits& units, int x, int y, int width, int height);

}  // namespace zarn
