// The baselines the desktop program is measured against, run by bench/desktop_bench.sh:
//   desktop_baseline bare [picture.png]   a Qt widgets window with a menu bar
//   desktop_baseline sdl  [picture.png]   the same, with SDL2_mixer open and a MIDI
//                                         piece loaded (nothing plays)
// With a picture path the program saves its first painted frame there and ends, as
// zarngame does with ZARNGAME_SNAPSHOT, so that all three do the same work from start
// to exit. Without one it stays open until it is closed or sent SIGTERM.
//
// Built twice: desktop_baseline links the sound libraries (SDL2_mixer, FluidSynth and
// theirs) for its "sdl" run, and so loads them in its "bare" run too; desktop_bare
// (without ZARN_BASELINE_SOUND) is the bare window alone, linked with Qt only. The two
// bare runs differ by what loading the sound libraries costs a start. desktop_bare also
// has a "late" run: the bare window while a thread of its own loads the sound libraries
// (dlopen) from the start, which is what loading them later would leave of that cost.
#ifdef ZARN_BASELINE_SOUND
#include <SDL.h>
#include <SDL_mixer.h>
#endif

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#ifndef ZARN_BASELINE_SOUND
#include <dlfcn.h>
#endif

#ifdef ZARN_BASELINE_SOUND
#include "sound/sdl/sdl_audio_settings.h"
#endif

namespace {

// Saves a picture of the window once its first paint is done, then quits.
class FirstPaintSnapshot final : public QObject {
public:
    FirstPaintSnapshot(QWidget& window, QString path) : Window(window), Path(std::move(path)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Done) {
            Done = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const bool saved = Window.grab().save(Path);
                QCoreApplication::exit(saved ? 0 : 3);
            });
        }
        return false;
    }

private:
    QWidget& Window;
    QString Path;
    bool Done = false;
};

#ifdef ZARN_BASELINE_SOUND
bool OpenMixerWithMusic(const std::string& midi) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    Mix_SetSoundFonts(zarn::DefaultSoundFonts().front().c_str());
    return Mix_LoadMUS(midi.c_str()) != nullptr;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "bare") != 0 && std::strcmp(argv[1], "sdl") != 0 &&
                     std::strcmp(argv[1], "late") != 0)) {
        std::fprintf(stderr, "usage: desktop_baseline bare|sdl|late [picture.png]\n");
        return 2;
    }
    const bool withSound = std::strcmp(argv[1], "sdl") == 0;
    std::thread loader;
#ifndef ZARN_BASELINE_SOUND
    if (std::strcmp(argv[1], "late") == 0) {
        loader = std::thread([] {
            if (!dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL)) std::fprintf(stderr, "%s\n", dlerror());
        });
    }
#endif
    QApplication app(argc, argv);
#ifdef ZARN_BASELINE_SOUND
    // The window first gets its services, as the game's create sequence does.
    if (withSound && !OpenMixerWithMusic(std::string(ZARN_BENCH_DATA_DIR) + "/MARDEN.MID")) {
        std::fprintf(stderr, "SDL2_mixer: %s\n", Mix_GetError());
        return 1;
    }
#else
    if (withSound) {
        std::fprintf(stderr, "desktop_bare: built without sound\n");
        return 2;
    }
#endif
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZarnGame!"));
    QMenu* game = window.menuBar()->addMenu(QStringLiteral("ゲーム(&Gｹ)"));
    game->addAction(QStringLiteral("スタート(&Nｽ)\tRet"));
    game->addSeparator();
    game->addAction(QStringLiteral("ZarnGameの終了(&Xｼ)"));
    window.menuBar()->addMenu(QStringLiteral("ヘルプ(&Hﾍ)"))->addAction(QStringLiteral("遊びかた(&Pｱ)..."));
    auto* client = new QWidget;
    client->setFixedSize(192, 256);
    window.setCentralWidget(client);
    std::unique_ptr<FirstPaintSnapshot> snapshot;
    if (argc > 2) snapshot = std::make_unique<FirstPaintSnapshot>(window, QString::fromLocal8Bit(argv[2]));
    window.show();
    const int code = QApplication::exec();
    if (loader.joinable()) loader.join();
#ifdef ZARN_BASELINE_SOUND
    if (withSound) {
        Mix_CloseAudio();
        SDL_Quit();
    }
#endif
    return code;
}
