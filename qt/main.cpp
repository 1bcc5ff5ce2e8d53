// ZarnGame for Linux.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/command_line.h"
#include "qt/desktop_platform.h"
#include "qt/end_signals.h"
#include "qt/desktop_program.h"
#include "qt/japanese_texts.h"
#include "qt/sound_module.h"

namespace {

// The folder of the running program, as Qt finds it, but without Qt: empty when the
// system does not say.
std::string ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

// `zarngame --help` and `--version` answer on stdout before anything of a desktop is
// touched, so they work over ssh and in a build log. Exit code 1 when the text could
// not be written (a full disk, a closed pipe).
int AnswerTerminal(zarn::TerminalRequest request, const std::string& dataDirectory) {
    const std::string text = zarn::TerminalText(request, dataDirectory);
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

// Started with a standard stream closed (`zarngame 2>&-`), the next file the program
// opens would take its number, and a line meant for the terminal would land in the
// settings file or a pattern. /dev/null holds the place instead.
void KeepStandardStreamsOpen() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // The lowest free number is this one: those below it are open by now.
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

}  // namespace

int main(int argc, char** argv) {
    KeepStandardStreamsOpen();
    // The data folder and the sound module are found from the program's own file, never
    // from argv[0], which whoever starts the program chooses.
    zarn::DesktopOptions options = zarn::OptionsFromEnvironment(argc, argv, ExecutableDirectory());
    const zarn::TerminalRequest request =
        zarn::TerminalRequestOf(zarn::CommandTail(options.CommandLine), options.DataDirectory);
    if (request != zarn::TerminalRequest::None) return AnswerTerminal(request, options.DataDirectory);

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

    int status = 0;
    {
        zarn::DesktopProgram program(std::move(options));
        // Ended from outside, the program stores the window's place at once and then ends
        // its loop, which takes the frame down as a close does.
        zarn::EndSignals ending([&program] {
            program.CoreFrame().Placement().StorePosition();
            QCoreApplication::exit(0);
        });
        program.Start();
        // A program that gave up during start-up has already asked the loop to end.
        status = QApplication::exec();
    }
    // Everything of ours is stored and gone by now. Qt 6.4's Wayland client can deadlock
    // taking its display down (its event thread waits in wl_display_read_events for a read
    // the main thread never finishes; about one exit in six on a busy two-core machine), so
    // on Wayland the process ends here instead of waiting on that. So it does while the
    // sound module is still loading: exit() would wait for the loader's lock; and so it
    // does while the sound's end runs on past its wait, inside the sound library.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || zarn::SoundModuleLoadsUnderWay() > 0 ||
        zarn::SoundEndsLeftRunning() > 0) {
        std::fflush(nullptr);
        ::_exit(status);
    }
    return status;
}
