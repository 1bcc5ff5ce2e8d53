#pragma once
// The desktop program: every platform service on Qt and SDL2_mixer (in a module loaded
// once the first frame is on screen), the process-wide
// state, and the core's two windows, wired together. main() makes one; the end-to-end
// tests make one each and drive it through real Qt events.
#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_window.h"
#include "session/session.h"

class QApplication;

namespace zarn {

class FrameWidget;
class FieldWidget;

struct DesktopOptions {
    std::string CommandLine;    // the program name, then the arguments joined by blanks
    std::string ConfigDirectory;  // where the settings file lives
    std::string DataDirectory;    // where the shipped files are
    std::string SoundModulePath;  // the sound backend's module; empty: no sound
    std::optional<uint32_t> Seed;  // fixes the clock reading the block stream starts from
    std::string SnapshotPath;     // when set: save a picture of the first painted frame, then quit
};

// The options main() takes from the environment: XDG_CONFIG_HOME (or ~/.config),
// the data folder and the sound module beside the executable, ZARNGAME_SEED and
// ZARNGAME_SNAPSHOT.
DesktopOptions OptionsFromEnvironment(int argc, char** argv, const std::string& executableDirectory);
// Where the shipped files of a program in `executableDirectory` are: ../share/zarngame,
// so that every prefix works, /usr/games as well as ~/.local/bin. Empty when the folder
// is not known, or when someone but the user and root could change it (qt/trusted_path.h).
std::string DataDirectoryBeside(const std::string& executableDirectory);

class DesktopProgram {
public:
    explicit DesktopProgram(DesktopOptions options);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // Runs the frame's create sequence and shows the frame unless it closed meanwhile.
    // Returns false when the program ended during start-up (no pattern could be had).
    bool Start();

    Session& State() { return TheSession; }
    Frame& CoreFrame() { return *TheFrame; }
    FrameWidget* FrameView() const;  // null once the frame is gone
    FieldWidget* FieldView() const;

private:
    struct Services;
    void WireEvents();
    void ArmSnapshot();
    void ArmSound();
    void OpenSound();

    DesktopOptions Options;
    Session TheSession;
    std::unique_ptr<Services> Impl;
    std::unique_ptr<Frame> TheFrame;
};

}  // namespace zarn
