// ZarnGame for Linux.
#include <QApplication>

#include "qt/desktop_platform.h"
#include "qt/end_signals.h"
#include "qt/desktop_program.h"
#include "qt/japanese_texts.h"

int main(int argc, char** argv) {
    zarn::PreferXcbPlatform();
    // The command line is the game's: everything after the program name names a pattern
    // file, also "-reverse" or "-style X". Qt is handed the program name alone, so it
    // takes no option of its own from the line; its environment variables
    // (QT_QPA_PLATFORM and the like) still work.
    char fallbackName[] = "zarngame";
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("zarngame"));
    QApplication::setDesktopFileName(QStringLiteral("org.brenfold.ZarnGame"));
    zarn::LoadJapaneseTranslations(application);
    zarn::UseJapaneseFonts(application);

    zarn::DesktopProgram program(
        zarn::OptionsFromEnvironment(argc, argv, QCoreApplication::applicationDirPath().toStdString()));
    // Ended from outside, the program stores the window's place at once and then ends
    // its loop, which takes the frame down as a close does.
    zarn::EndSignals ending([&program] {
        zarn::FrameStorePosition(program.CoreFrame());
        QCoreApplication::exit(0);
    });
    program.Start();
    // A program that gave up during start-up has already asked the loop to end.
    return QApplication::exec();
}
