#include "qt/japanese_texts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextLayout>
#include <QTranslator>

namespace zarn {

namespace {
// Proportional faces first: in a fixed-width gothic every Latin letter is as wide as
// an "m", and "ZarnGame" or "Version 2.12" reads as typed. The fixed-width ones stay
// as a last resort, for a machine that has nothing else with kana and kanji.
const QStringList JapaneseFamilies = {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                      QStringLiteral("VL PGothic"), QStringLiteral("IPAGothic"),
                                      QStringLiteral("VL Gothic")};
}  // namespace

bool LoadJapaneseTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

void UseJapaneseFonts(QApplication& app) {
    QFont font = app.font();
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
    return !text.isEmpty();
}

}  // namespace zarn
