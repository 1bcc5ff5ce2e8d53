/*
 * Prepares the process before and after QApplication exists: the platform choice goes through the
 * environment, which Qt reads while constructing the application, whereas translations and fonts
 * are applied to the finished object. The Japanese family list serves both as fallbacks for the
 * application font and as candidates for the dialog font.
 */
#include "qt/qt_startup.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTextLayout>
#include <QTranslator>
#include <cstdlib>
#include <cstring>

namespace zarn {

namespace {
bool Given(const char* value) { return value != nullptr && *value != '\0'; }

const QStringList JapaneseFamilies = {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL Gothic")};
}  // namespace

std::optional<std::string> PreferredPlatform(const std::function<const char*(const char*)>& environment) {
    // An empty variable counts as unset, so only a non-empty choice by the user wins here.
    // PreferXcbPlatform therefore overwrites an empty one.
    if (Given(environment("QT_QPA_PLATFORM"))) return std::nullopt;
    if (!Given(environment("WAYLAND_DISPLAY")) || !Given(environment("DISPLAY"))) return std::nullopt;
    return std::string("xcb;wayland");
}

void PreferXcbPlatform() {
    if (auto platform = PreferredPlatform([](const char* name) { return std::getenv(name); })) {
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
}

// The plugin names "wayland", "wayland-egl" and "wayland-brcm" all speak Wayland.
bool IsNativeWayland(const QString& platformName) { return platformName.startsWith(QLatin1String("wayland")); }

bool OnNativeWayland() { return IsNativeWayland(QGuiApplication::platformName()); }

bool LoadJapaneseTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        // Once installed, the translator lives as long as its parent, the application; one that
        // failed to load is freed at once.
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

void UseJapaneseFonts(QApplication& app) {
    QFont font = app.font();
    // The current family stays first, so the Japanese ones serve only characters it lacks.
    QStringList families{font.family()};
    families += JapaneseFamilies;
    font.setFamilies(families);
    app.setFont(font);
}

QFont DialogFont() {
    const QStringList installed = QFontDatabase::families();
    QFont font = QApplication::font();
    for (const QString& family : JapaneseFamilies) {
        if (installed.contains(family)) {
            // The first installed family in list order replaces the application's; if none is
            // installed, that one stays.
            font.setFamilies({family});
            break;
        }
    }
    font.setPointSize(12);  // a 16-pixel line at 96 dots per inch
    return font;
}

bool DrawsAllOf(const QFont& font, const QString& text) {
    // Lay the text out as a label would, fallbacks included, and look for glyph 0.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0) return false;
        }
    }
    // Empty text has no glyphs to check and counts as not drawn.
    return !text.isEmpty();
}

QImage ImageFromBitmap(const Bitmap& bitmap) {
    // Too few pixels for the stated size gives a null image, as the row copies would read past the
    // end.
    if (bitmap.Empty() || bitmap.Pixels.size() < static_cast<size_t>(bitmap.Width) * bitmap.Height) return {};
    QImage image(bitmap.Width, bitmap.Height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height; ++y) {
        // Each row goes where scanLine puts it, at four bytes a pixel: with width 16, row 2 starts
        // at pixel 32 and copies 64 bytes.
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
