// Builds each dialog template, grabs it to a PNG and reports every text that does not
// fit its control. Run under xvfb-run for real X rendering, or offscreen:
//   dialog_gallery <output folder>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "qt/desktop_platform.h"
#include "qt/japanese_texts.h"
#include "qt/template_dialog.h"
#include "res/hiscore_dialog.h"
#include "res/info_dialogs.h"
#include "res/texts.h"

namespace {

using namespace zarn;

// The longest texts the procedures put into the dialogs.
void FillWorstCase(TemplateDialog& dialog) {
    // The loop relies on HiscoreLastScoreId directly following the grid: with three levels it
    // covers 201 to 215, and only 201, the first level's first place, gets the star. Each dialog
    // gets all these calls, so they count on SetItemText accepting an id the dialog lacks.
    for (int id = HiscoreGridFirstId; id < HiscoreLastScoreId; ++id) {
        dialog.SetItemText(id, (id == HiscoreGridFirstId ? std::string(texts::high_score::Star) : std::string()) + "65535");
    }
    dialog.SetItemText(HiscoreLastScoreId, "65535");
    dialog.SetItemText(IdTotalMemory, "4,294,967,295 KB");
    dialog.SetItemText(IdFreeMemory, "4,294,967,295 KB");
    dialog.SetItemText(IdMemoryInUse, "100 %");
}

// Returns how many checks failed, not how many texts: a label both too wide and too tall counts
// twice. The window must be filled and laid out first, since the sizes are read from its live
// widgets.
int ReportOverflow(const DialogTemplate& name, const QDialog& dialog) {
    int faults = 0;
    auto report = [&](const QString& text, int needed, int room, const char* what) {
        std::printf("%s: \"%s\" needs %d px %s, has %d\n", name.Name.c_str(), text.toUtf8().constData(), needed,
                    what, room);
        ++faults;
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        const int width = metrics.horizontalAdvance(label->text());
        // Full-width punctuation leaves blank room at its end: the ink is what must fit.
        const int right = label->x() + metrics.tightBoundingRect(label->text()).right() + 1;
        if (width > label->width()) report(label->text(), width, label->width(), "across");
        // TextDialog's lines start at 5 and are 220 units wide in a dialog of 220, so a text can
        // fit its label and still be cut at the dialog's edge.
        if (right > dialog.width()) report(label->text(), right, dialog.width(), "to the dialog's edge");
        // One pixel of excess is let pass: a 12 px label takes a 13 px line, while 14 px is
        // reported.
        if (metrics.height() > label->height() + 1) report(label->text(), metrics.height(), label->height(), "down");
        if (!DrawsAllOf(label->font(), label->text())) report(label->text(), 0, 0, "glyphs (some are missing)");
    }
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // The '&' marks the shortcut letter and takes no room of its own.
        const int text = QFontMetrics(button->font()).horizontalAdvance(QString(button->text()).remove('&'));
        // Eight pixels are kept beside the text: in a 50 px button a 42 px text passes and 43 px
        // is reported.
        if (text + 8 > button->width()) report(button->text(), text + 8, button->width(), "across");
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, whose constructor loads the platform plugin.
    PreferXcbPlatform();
    QApplication app(argc, argv);
    LoadJapaneseTranslations(app);
    UseJapaneseFonts(app);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(QColor(40, 120, 200));
    const QIcon programIcon(QPixmap::fromImage(icon));
    const QFont font = DialogFont();
    const DialogUnits units = MeasureDialogUnits(font);
    std::printf("dialog font %s %dpt: %d x %d px per character\n", font.family().toUtf8().constData(),
                font.pointSize(), units.CharWidth, units.CharHeight);

    int faults = 0;
    const DialogTemplate* dialogs[] = {&HighScoreDialogTemplate(), &PlayDialogTemplate(), &InfoDialogTemplate(),
                                       &VersionDialogTemplate()};
    for (const DialogTemplate* each : dialogs) {
        const DialogTemplate& dialog = *each;
        TemplateDialog window(dialog, font, programIcon, nullptr);
        FillWorstCase(window);
        window.show();
        // A window that is never exposed is only noted; it is still grabbed and measured, and adds
        // no fault.
        if (!QTest::qWaitForWindowExposed(&window)) std::printf("%s: never shown\n", dialog.Name.c_str());
        QTest::qWait(50);
        const QString file = QDir(folder).filePath(QString::fromStdString(dialog.Name) + ".png");
        window.grab().save(file);
        std::printf("%s: %dx%d -> %s\n", dialog.Name.c_str(), window.width(), window.height(),
                    file.toUtf8().constData());
        faults += ReportOverflow(dialog, window);
    }
    std::printf("%d texts do not fit\n", faults);
    // An exit status keeps only eight bits, so returning the count itself would read as success at
    // 256 faults.
    return faults == 0 ? 0 : 1;
}
