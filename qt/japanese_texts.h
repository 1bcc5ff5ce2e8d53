#pragma once
// The program speaks Japanese whatever the user's locale: Qt's own texts in Japanese,
// and fonts whose glyphs cover kana and kanji.
#include <QApplication>
#include <QFont>
#include <QString>

namespace zarn {

// Qt's own translation (standard buttons, the file dialog) in Japanese. False when it
// is not installed.
bool LoadJapaneseTranslations(QApplication& app);

// The application font with Japanese fallbacks, so menus and boxes show kana and kanji.
void UseJapaneseFonts(QApplication& app);
// The font dialogs are laid out in: a proportional Japanese gothic where one is
// installed, its dialog units taken from its full-width cell (see MeasureDialogUnits).
QFont DialogFont();
// True when `font` (with its fallbacks) draws every character of `text` with a glyph.
bool DrawsAllOf(const QFont& font, const QString& text);

}  // namespace zarn
