#pragma once
// The sound backend in a module of its own (zarngame-sound.so), loaded on a thread of
// its own once the first frame is on screen: the program links neither SDL nor
// SDL_mixer, whose loading and constructors (with what they pull in: the synthesiser,
// glib, the sound server clients) would otherwise come before the first frame.
//
// The wave player and the music backend the core is handed from the start stand for
// the module's. A call that needs the device (the probes, a load, a play) waits for
// the module, and begins loading it when that has not begun; a call that only lets go
// of what was made does nothing while nothing is loaded. Without the module, or with one
// that does not load, there is no sound, as on a machine without a device.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "sound/sound_module.h"

namespace zarn {

// Where the module of a program in `executableDirectory` is: ../lib/zarngame, so that
// bin/ and games/ reach the same folder. Empty when the folder is not known.
std::string SoundModuleBeside(const std::string& executableDirectory);

// Loads still under way in this process. The process's end must not wait for one: exit()
// takes the loader's lock that a dlopen under way holds.
int SoundModuleLoadsUnderWay();

// Backends whose end was left running on a thread of the module's: the process's end must
// not run its exit-time code under it either.
int SoundEndsLeftRunning();

class SoundModule {
public:
    // `path` must be absolute: nothing is looked for along a search path. The module is
    // only loaded from a place that nobody but the user and root can change
    // (qt/trusted_path.h), and only when it is a regular file of theirs.
    explicit SoundModule(std::string path);
    // Never waits for a load under way (one may hang in a file system or in a module's
    // constructor); that load then ends on its own, and its backend is left to the
    // process's end. The module itself stays loaded.
    ~SoundModule();
    SoundModule(const SoundModule&) = delete;
    SoundModule& operator=(const SoundModule&) = delete;

    // Begins loading, unless it has begun, and runs `loaded` with the backend (null:
    // none) once it is there: on the loading thread, or at once when it is there already.
    void Begin(std::function<void(SoundBackend*)> loaded);
    // Forgets a `loaded` not yet run, and the backend's own started handler. Waits only
    // for a `loaded` being run, never for the load.
    void Forget();
    SoundBackend* Backend();   // waits for the load, beginning it; null: no sound
    SoundBackend* IfLoaded();  // the backend when it is there by now, without waiting

    WavePlayer& Wave() { return *WaveStandIn; }
    MusicBackend& Music() { return *MusicStandIn; }

private:
    // What the loading thread shares with this; the thread holds it while it runs, so
    // this may go first.
    struct Loading {
        explicit Loading(std::string path) : Path(std::move(path)) {}
        const std::string Path;
        std::mutex Lock;
        std::condition_variable Done;
        bool Begun = false;
        bool Finished = false;
        bool Calling = false;    // a `loaded` is being run
        bool Abandoned = false;  // this is gone
        std::function<void(SoundBackend*)> Loaded;
        std::unique_ptr<SoundBackend> Result;
    };
    static void StartLoad(const std::shared_ptr<Loading>& load);  // with its Lock held
    static void RunLoad(const std::shared_ptr<Loading>& load);    // on the loading thread

    std::shared_ptr<Loading> State;
    std::unique_ptr<WavePlayer> WaveStandIn;
    std::unique_ptr<MusicBackend> MusicStandIn;
};

}  // namespace zarn
