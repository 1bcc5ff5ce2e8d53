// ZarnGame for Linux.
#include <QApplication>

#include "qt/desktop_program.h"
#include "qt/qt_startup.h"

int main(int argc, char** argv) {
    zarn::PreferXcbPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarngame"));
    QApplication::setDesktopFileName(QStringLiteral("org.brenfold.ZarnGame"));
    zarn::LoadJapaneseTranslations(application);
    zarn::UseJapaneseFonts(application);

    zarn::DesktopProgram program(
        zarn::OptionsFromEnvironment(argc, argv, QCoreApplication::applicationDirPath().toStdString()));
    program.Start();
    // A program that gave up during start-up has already asked the loop to end.
    return QApplication::exec();
}
