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
#include <thread>

#include "sound/sound_module.h"

namespace zarn {

// Where the module of a program in `executableDirectory` is: ../lib/zarngame, so that
// bin/ and games/ reach the same folder. Empty when the folder is not known.
std::string SoundModuleBeside(const std::string& executableDirectory);

class SoundModule {
public:
    // `path` must be absolute: nothing is looked for along a search path.
    explicit SoundModule(std::string path);
    ~SoundModule();  // waits for a load that has begun; the module itself stays loaded
    SoundModule(const SoundModule&) = delete;
    SoundModule& operator=(const SoundModule&) = delete;

    // Begins loading, unless it has begun, and runs `loaded` with the backend (null:
    // none) once it is there: on the loading thread, or at once when it is there already.
    void Begin(std::function<void(SoundBackend*)> loaded);
    // Forgets a `loaded` not yet run, and the backend's own started handler.
    void Forget();
    SoundBackend* Backend();   // waits for the load, beginning it; null: no sound
    SoundBackend* IfLoaded();  // the backend when it is there by now, without waiting

    WavePlayer& Wave() { return *WaveStandIn; }
    MusicBackend& Music() { return *MusicStandIn; }

private:
    void StartLoad();  // with Lock held
    void Load();       // on the loading thread

    const std::string Path;
    std::mutex Lock;
    std::condition_variable Done;
    bool Begun = false;
    bool Finished = false;
    std::function<void(SoundBackend*)> Loaded;
    std::unique_ptr<SoundBackend> Result;
    std::thread Loader;
    std::unique_ptr<WavePlayer> WaveStandIn;
    std::unique_ptr<MusicBackend> MusicStandIn;
};

}  // namespace zarn
