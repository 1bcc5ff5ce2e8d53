#include "qt/desktop_program.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <cstdlib>

#include "app/command_line.h"
#include "app/frame_events.h"
#include "app/start_report.h"
#include "qt/accelerators.h"
#include "qt/desktop_platform.h"
#include "qt/field_widget.h"
#include "qt/frame_widget.h"
#include "qt/japanese_texts.h"
#include "qt/music_notify.h"
#include "qt/owner_windows.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_file_dialogs.h"
#include "qt/qt_menus.h"
#include "qt/qt_message_boxes.h"
#include "qt/qt_system_info.h"
#include "qt/qt_timers.h"
#include "qt/qt_window_services.h"
#include "res/accelerators.h"
#include "res/menus.h"
#include "sound/command_device.h"
#include "qt/sound_module.h"
#include "qt/trusted_path.h"
#include "qt/stderr_terminal.h"
#include "store/file_registry.h"
#include "store/settings_file.h"

namespace zarn {

namespace {

QIcon ProgramIcon() {
    QIcon icon;
    for (const char* name : {":/icons/ZN_ICON.BMP", ":/icons/zarngame.png"}) icon.addFile(QString::fromLatin1(name));
    for (int size : {16, 24, 48, 64, 128}) {
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/org.brenfold.ZarnGame.png").arg(size));
    }
    return icon;
}

// Runs `work` once, after the first paint of `widget` has been done.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget& widget, std::function<void()> work) : Work(std::move(work)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && Work) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [work = std::move(Work)] { work(); });
        }
        return false;
    }

private:
    std::function<void()> Work;
};

}  // namespace

DesktopOptions OptionsFromEnvironment(int argc, char** argv, const std::string& executableDirectory) {
    DesktopOptions options;
    options.CommandLine = BuildCommandLine(argc, argv);
    // No usable folder gives an empty one: the game then runs on its defaults and stores nothing.
    options.ConfigDirectory = SettingsDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    options.DataDirectory = DataDirectoryBeside(executableDirectory);
    options.SoundModulePath = SoundModuleBeside(executableDirectory);
    options.Seed = SeedOverride(std::getenv(SeedVariable));
    if (const char* snapshot = std::getenv("ZARNGAME_SNAPSHOT")) options.SnapshotPath = snapshot;
    return options;
}

std::string DataDirectoryBeside(const std::string& executableDirectory) {
    if (executableDirectory.empty()) return {};
    const std::string folder =
        QDir::cleanPath(QString::fromStdString(executableDirectory) + QStringLiteral("/../share/zarngame")).toStdString();
    // A folder that is not there, where nobody else could make it, is a missing data
    // folder as it has always been; one that others could change is no data folder.
    const PathTrust trust = CheckPathTrust(folder, RunningUser(), LookUpPath);
    if (trust.Refusal.empty() || trust.Missing) return folder;
    StderrTerminal().WriteLine(RefusedDataFolderLine(folder, trust.Refusal));
    return {};
}

struct DesktopProgram::Services {
    explicit Services(const DesktopOptions& options)
        : Store(options.ConfigDirectory),
          NativeWayland(OnNativeWayland()),
          FrameView(new FrameWidget(NativeWayland ? FrameCaption::Own : FrameCaption::Desktop)),
          Windows(*FrameView, Owners, /*positionKnown=*/!NativeWayland),
          Menu(FrameView->Bar(), MenuBarTemplate(), PopupMenuTemplate()),
          Keys(*FrameView, {AcceleratorTable().begin(), AcceleratorTable().end()}),
          Boxes(Owners),
          Icon(ProgramIcon()),
          Dialog(Owners, DialogFont(), Icon),
          FileDialog(Owners),
          System(FrameView),
          Sound(options.SoundModulePath),
          Music(Sound.Music(), &Notices) {
        Owners.OwnCaptions = NativeWayland;
    }

    ~Services() {
        if (FrameView) delete FrameView.data();
    }

    // What the first frame is painted into: the field, or the frame when it has none.
    QWidget& FirstPainted() {
        if (FieldWidget* field = Windows.Field()) return *field;
        return *FrameView;
    }

    FileRegistry Store;
    // The one place the program looks at which desktop it runs on.
    const bool NativeWayland;
    QPointer<FrameWidget> FrameView;  // the windows go with DestroyFrame
    OwnerWindows Owners;
    QtWindowServices Windows;
    QtMenus Menu;
    Accelerators Keys;
    QtMessageBoxes Boxes;
    QIcon Icon;
    QtDialogs Dialog;
    QtFileDialogs FileDialog;
    QtSystemInfo System;
    QtTimers Timers;
    StderrTerminal Terminal;
    SoundModule Sound;
    QObject NoticeContext;
    std::function<void(uint32_t)> OnNotice;
    QtMusicNotifySink Notices{NoticeContext, [this](uint32_t code) {
                                  if (OnNotice) OnNotice(code);
                              }};
    CommandDevice Music;
    std::unique_ptr<FirstPaintWatch> SnapshotWatch;
    std::unique_ptr<FirstPaintWatch> SoundWatch;
};

DesktopProgram::DesktopProgram(DesktopOptions options) : Options(std::move(options)) {
    Impl = std::make_unique<Services>(Options);
    TheSession.Os = {&Impl->Store,     &Impl->Menu,   &Impl->Boxes,   &Impl->Dialog, &Impl->FileDialog,
                 &Impl->System,    &Impl->Timers, &Impl->Windows, &Impl->Sound.Wave(), &Impl->Music, &Impl->Terminal};
    TheSession.Paths.CommandTail = CommandTail(Options.CommandLine);
    TheSession.Paths.DataDirectory = Options.DataDirectory;
    if (!Impl->Icon.isNull()) {
        QApplication::setWindowIcon(Impl->Icon);
        Impl->FrameView->setWindowIcon(Impl->Icon);
    }
    TheFrame = std::make_unique<Frame>(TheSession);
    TheFrame->OverrideSeed(Options.Seed);
    WireEvents();
}

DesktopProgram::~DesktopProgram() {
    Impl->Sound.Forget();  // its call would come to a program that is gone
    // The windows first, while the services they call still exist; then the music
    // device before the audio it plays on.
    if (TheFrame && !TheFrame->Destroyed()) TheFrame->Destroy();
    Impl->Timers.CancelAll();
}

FrameWidget* DesktopProgram::FrameView() const { return Impl->FrameView.data(); }
FieldWidget* DesktopProgram::FieldView() const { return Impl->Windows.Field(); }

void DesktopProgram::WireEvents() {
    const FrameEventRoutes routes = RoutesInto(*TheFrame);
    Impl->FrameView->Events = routes.Frame;
    Impl->Menu.Events = routes.Menus;
    Impl->Keys.OnCommand = routes.Menus.OnCommand;
    Impl->OnNotice = routes.OnMusicNotify;
    Impl->Timers.Events = routes.Timers;
    Impl->Windows.FieldHandlers = routes.Field;
}

bool DesktopProgram::Start() {
    TheFrame->Create();
    if (TheFrame->Destroyed() || !Impl->FrameView) return false;
    ArmSound();
    // Armed last, so it runs first after the paint (Qt asks the newest filter first):
    // the picture is the first frame as painted, and a program that ends with it never
    // opens the music or begins loading a synthesiser it would then have to wait for.
    if (!Options.SnapshotPath.empty()) ArmSnapshot();
    Impl->FrameView->show();
    return true;
}

// Once the first frame is on screen, the sound module loads on a thread of its own and
// its device opens on the sound helper's thread; once the device has answered, the
// probes read its answer here on the GUI thread (a person's input that comes sooner
// loads the module and runs them itself, see Frame::OpenSound). The soundfont's sample
// data is the heaviest part of start-up, so it is then loaded on the sound helper's
// thread, and not at all while the music is off; a game begun sooner loads it at its
// first play.
void DesktopProgram::ArmSound() {
    Impl->SoundWatch = std::make_unique<FirstPaintWatch>(Impl->FirstPainted(), [this] {
        if (TheFrame->Destroyed()) return;
        Impl->Sound.Begin([this](SoundBackend* backend) {
            auto open = [this] {
                QMetaObject::invokeMethod(&Impl->NoticeContext, [this] { OpenSound(); }, Qt::QueuedConnection);
            };
            if (backend != nullptr) {
                backend->WhenStarted(open);
            } else {
                open();
            }
        });
    });
}

void DesktopProgram::OpenSound() {
    TheFrame->OpenSound();
    if (!TheFrame->Music().Wanted()) return;
    if (SoundBackend* backend = Impl->Sound.IfLoaded()) backend->PrepareMusic();
}

// For scripts and the install test: the first painted frame as a picture, then the
// program ends as if closed with no game running.
void DesktopProgram::ArmSnapshot() {
    Impl->SnapshotWatch = std::make_unique<FirstPaintWatch>(Impl->FirstPainted(), [this] {
        if (!Impl->FrameView) return;
        const bool saved = Impl->FrameView->grab().save(QString::fromStdString(Options.SnapshotPath));
        TheFrame->Close();
        if (!saved) QCoreApplication::exit(3);
    });
}

}  // namespace zarn
