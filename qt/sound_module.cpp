#include "qt/sound_module.h"

#include <dlfcn.h>

#include <filesystem>

#include "sound/sound_refusal.h"

namespace zarn {

namespace {

class WaveStandIn final : public WavePlayer {
public:
    explicit WaveStandIn(SoundModule& module) : Module(module) {}
    bool Play(std::string_view path, uint32_t flags) override {
        SoundBackend* backend = path.empty() ? Module.IfLoaded() : Module.Backend();
        return backend != nullptr && backend->Wave().Play(path, flags);
    }
    void Stop() override {
        if (SoundBackend* backend = Module.IfLoaded()) backend->Wave().Stop();
    }

private:
    SoundModule& Module;
};

// A piece is only played after a load, and a load waits for the module, so what plays,
// pauses or halts before the module is there has nothing to act on.
class MusicStandIn final : public MusicBackend {
public:
    explicit MusicStandIn(SoundModule& module) : Module(module) {}
    bool WaveCanPlay() override {
        SoundBackend* backend = Module.Backend();
        return backend != nullptr && backend->Music().WaveCanPlay();
    }
    bool Load(const std::string& path) override {
        SoundBackend* backend = Module.Backend();
        if (backend == nullptr) return false;
        Handed(*backend);
        return backend->Music().Load(path);
    }
    void Unload() override { IfLoaded(&MusicBackend::Unload); }
    bool CanPlay() override {
        SoundBackend* backend = Module.IfLoaded();
        return backend != nullptr && backend->Music().CanPlay();
    }
    void PlayFromStart() override { IfLoaded(&MusicBackend::PlayFromStart); }
    void Pause() override { IfLoaded(&MusicBackend::Pause); }
    void Resume() override { IfLoaded(&MusicBackend::Resume); }
    void Halt() override { IfLoaded(&MusicBackend::Halt); }
    void SetEndHandler(std::function<void()> handler) override {
        std::lock_guard<std::mutex> hold(HandlerLock);
        Handler = std::move(handler);
        HandlerHanded = false;
        if (SoundBackend* backend = Module.IfLoaded()) {
            backend->Music().SetEndHandler(Handler);
            HandlerHanded = true;
        }
    }

private:
    void IfLoaded(void (MusicBackend::*call)()) {
        if (SoundBackend* backend = Module.IfLoaded()) (backend->Music().*call)();
    }
    // The end handler set before the module was there.
    void Handed(SoundBackend& backend) {
        std::lock_guard<std::mutex> hold(HandlerLock);
        if (HandlerHanded) return;
        backend.Music().SetEndHandler(Handler);
        HandlerHanded = true;
    }

    SoundModule& Module;
    std::mutex HandlerLock;
    std::function<void()> Handler;
    bool HandlerHanded = false;
};

}  // namespace

std::string SoundModuleBeside(const std::string& executableDirectory) {
    if (executableDirectory.empty()) return {};
    return (std::filesystem::path(executableDirectory) / "../lib/zarngame/zarngame-sound.so")
        .lexically_normal()
        .string();
}

SoundModule::SoundModule(std::string path)
    : Path(std::move(path)),
      WaveStandIn(std::make_unique<zarn::WaveStandIn>(*this)),
      MusicStandIn(std::make_unique<zarn::MusicStandIn>(*this)) {}

SoundModule::~SoundModule() {
    Forget();
    MusicStandIn.reset();
    WaveStandIn.reset();
    Result.reset();
}

void SoundModule::Begin(std::function<void(SoundBackend*)> loaded) {
    std::unique_lock<std::mutex> hold(Lock);
    if (Finished) {
        SoundBackend* backend = Result.get();
        hold.unlock();
        if (loaded) loaded(backend);
        return;
    }
    Loaded = std::move(loaded);
    if (!Begun) StartLoad();
}

void SoundModule::Forget() {
    std::thread loader;
    {
        std::lock_guard<std::mutex> hold(Lock);
        Loaded = nullptr;
        loader = std::move(Loader);
    }
    // A `loaded` already under way has handed its handler on by the time the thread ends.
    if (loader.joinable()) loader.join();
    if (SoundBackend* backend = IfLoaded()) backend->WhenStarted(nullptr);
}

SoundBackend* SoundModule::Backend() {
    std::unique_lock<std::mutex> hold(Lock);
    if (!Begun) StartLoad();
    Done.wait(hold, [this] { return Finished; });
    return Result.get();
}

SoundBackend* SoundModule::IfLoaded() {
    std::lock_guard<std::mutex> hold(Lock);
    return Finished ? Result.get() : nullptr;
}

void SoundModule::StartLoad() {
    Begun = true;
    Loader = std::thread([this] { Load(); });
}

void SoundModule::Load() {
    std::unique_ptr<SoundBackend> backend;
    std::string failure;
    // Only a path of our own making, never one a search would find: no LD_LIBRARY_PATH,
    // no current folder. The module is never unloaded, as threads of its own may run
    // until the process ends.
    if (Path.empty() || Path.front() != '/') {
        failure = "is not an absolute path";
    } else if (void* handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL); handle == nullptr) {
        failure = std::string("does not load: ") + dlerror();
    } else if (auto entry = reinterpret_cast<SoundModuleEntry>(dlsym(handle, ZARN_SOUND_MODULE_ENTRY)); !entry) {
        failure = "has no entry point " ZARN_SOUND_MODULE_ENTRY;
    } else {
        backend.reset(entry(ZARN_VERSION));
        if (!backend) failure = "is of another version than the program's " ZARN_VERSION;
    }
    if (!failure.empty()) TellSoundRefusal(SoundRefusal::NoModule, Path.empty() ? "(none)" : Path, failure);
    std::function<void(SoundBackend*)> loaded;
    SoundBackend* result = backend.get();
    {
        std::lock_guard<std::mutex> hold(Lock);
        Result = std::move(backend);
        Finished = true;
        loaded = std::move(Loaded);
    }
    Done.notify_all();
    if (loaded) loaded(result);
}

}  // namespace zarn
