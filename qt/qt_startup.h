#pragma once
// What the desktop program sets up around QApplication: the platform plugin, Qt's
// Japanese texts, fonts with Japanese glyphs, the program icon.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "platform/bitmap.h"

namespace zarn {

// Window placement and always-on-top need X11: under Wayland with an X server at hand,
// the xcb plugin, with Wayland as the fallback. nullopt leaves the choice to Qt.
std::optional<std::string> PreferredPlatform(const std::function<const char*(const char*)>& environment);
// Applies PreferredPlatform to the process environment; call before QApplication.
void PreferXcbPlatform();
// True when Qt runs on Wayland itself, not on X11 or Xwayland: there a client is told
// nothing of where its window is, and Qt's own decoration does not fit our frame.
bool IsNativeWayland(const QString& platformName);
bool OnNativeWayland();

// Qt's own translation (standard buttons, the file dialog) in Japanese, whatever the
// user's locale: the program speaks Japanese throughout. False when it is not installed.
bool LoadJapaneseTranslations(QApplication& app);

// The application font with Japanese fallbacks, so menus and boxes show kana and kanji.
void UseJapaneseFonts(QApplication& app);
// The font dialogs are laid out in: a Japanese gothic whose half-width letters are half
// its full-width ones, as the dialog layouts were made for.
QFont DialogFont();
// True when `font` (with its fallbacks) draws every character of `text` with a glyph.
bool DrawsAllOf(const QFont& font, const QString& text);

QImage ImageFromBitmap(const Bitmap& bitmap);
QIcon IconFromBitmap(const Bitmap& bitmap);

}  // namespace zarn
