#include "qt/sound_module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "qt/trusted_path.h"
#include "res/filled.h"
#include "res/terminal_texts.h"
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

namespace {

std::atomic<int> LoadsUnderWay{0};
std::atomic<int> EndsLeftRunning{0};

// Backends whose load ended after their SoundModule was gone: never started, and left
// to the process's end as the module is, rather than taken down on the loading thread
// while the process ends around them. Held here so that they count as reachable.
std::mutex LeftoverLock;
std::vector<SoundBackend*>* Leftovers = nullptr;

void LeaveToTheEnd(std::unique_ptr<SoundBackend> backend) {
    if (!backend) return;
    std::lock_guard<std::mutex> hold(LeftoverLock);
    if (Leftovers == nullptr) Leftovers = new std::vector<SoundBackend*>;
    Leftovers->push_back(backend.release());
}

// Whether the module, opened without following a link at its last name (the walk has
// followed them) and without waiting for a FIFO's writer, is a regular file of the
// user's or root's that nobody else may write. The loader itself would wait on a FIFO
// for good, and a device or a folder is no module either.
bool CheckModuleFile(const std::string& path, const TrustedUser& user, std::string& failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = Filled(texts::sound_module::CannotOpen, {path, std::strerror(errno)});
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = Filled(texts::sound_module::NotRegular, {path});
    } else if (std::string why = RefusalOfOwnerAndMode({PathEntry::Kind::File, info.st_uid, info.st_gid,
                                                         static_cast<uint32_t>(info.st_mode & 07777), {}},
                                                        user);
               !why.empty()) {
        failure = Filled(texts::trust::Refusal, {path, why});
    }
    ::close(fd);
    return failure.empty();
}

// The backend of the module at `path`, or null with `failure` saying why.
std::unique_ptr<SoundBackend> LoadBackend(const std::string& path, std::string& failure) {
    // Only a path of our own making, never one a search would find: no LD_LIBRARY_PATH,
    // no current folder.
    if (path.empty() || path.front() != '/') {
        failure = texts::sound_module::NotAbsolute;
        return nullptr;
    }
    const TrustedUser user = RunningUser();
    const PathTrust trust = CheckPathTrust(path, user, LookUpPath);
    if (!trust.Refusal.empty()) {
        failure = trust.Refusal;
        return nullptr;
    }
    if (!CheckModuleFile(trust.Resolved, user, failure)) return nullptr;
    // Loaded by the path just looked at, not through /proc/self/fd/N: the loader hands
    // back whatever it once loaded under a name, and a descriptor's number comes again.
    // Between the look and the load only root and the user could change what lies there,
    // as the walk has shown, and they could as well change it before the start.
    // The module is never unloaded, as threads of its own may run until the process ends.
    void* handle = dlopen(trust.Resolved.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        failure = dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<SoundModuleEntry>(dlsym(handle, ZARN_SOUND_MODULE_ENTRY));
    if (!entry) {
        failure = Filled(texts::sound_module::NoEntryPoint, {ZARN_SOUND_MODULE_ENTRY});
        return nullptr;
    }
    std::unique_ptr<SoundBackend> backend(entry(ZARN_VERSION));
    if (!backend) failure = texts::sound_module::OtherVersion;
    return backend;
}

}  // namespace

int SoundModuleLoadsUnderWay() { return LoadsUnderWay.load(); }

int SoundEndsLeftRunning() { return EndsLeftRunning.load(); }

SoundModule::SoundModule(std::string path)
    : State(std::make_shared<Loading>(std::move(path))),
      WaveStandIn(std::make_unique<zarn::WaveStandIn>(*this)),
      MusicStandIn(std::make_unique<zarn::MusicStandIn>(*this)) {}

SoundModule::~SoundModule() {
    Forget();
    MusicStandIn.reset();
    WaveStandIn.reset();
    std::unique_ptr<SoundBackend> backend;
    {
        std::lock_guard<std::mutex> hold(State->Lock);
        State->Abandoned = true;
        backend = std::move(State->Result);
    }
    if (backend && !backend->End()) ++EndsLeftRunning;
}

void SoundModule::Begin(std::function<void(SoundBackend*)> loaded) {
    std::unique_lock<std::mutex> hold(State->Lock);
    if (State->Finished) {
        SoundBackend* backend = State->Result.get();
        hold.unlock();
        if (loaded) loaded(backend);
        return;
    }
    State->Loaded = std::move(loaded);
    if (!State->Begun) StartLoad(State);
}

void SoundModule::Forget() {
    {
        std::unique_lock<std::mutex> hold(State->Lock);
        State->Loaded = nullptr;
        // A `loaded` under way hands the backend its started handler; that is over soon.
        State->Done.wait(hold, [this] { return !State->Calling; });
    }
    if (SoundBackend* backend = IfLoaded()) backend->WhenStarted(nullptr);
}

SoundBackend* SoundModule::Backend() {
    std::unique_lock<std::mutex> hold(State->Lock);
    if (!State->Begun) StartLoad(State);
    State->Done.wait(hold, [this] { return State->Finished; });
    return State->Result.get();
}

SoundBackend* SoundModule::IfLoaded() {
    std::lock_guard<std::mutex> hold(State->Lock);
    return State->Finished ? State->Result.get() : nullptr;
}

void SoundModule::StartLoad(const std::shared_ptr<Loading>& load) {
    load->Begun = true;
    ++LoadsUnderWay;
    std::thread([load] { RunLoad(load); }).detach();
}

void SoundModule::RunLoad(const std::shared_ptr<Loading>& load) {
    std::string failure;
    std::unique_ptr<SoundBackend> backend = LoadBackend(load->Path, failure);
    if (!backend) TellSoundRefusal(SoundRefusal::NoModule, load->Path.empty() ? texts::sound_module::NoPath : load->Path, failure);
    std::function<void(SoundBackend*)> loaded;
    SoundBackend* result = backend.get();
    {
        std::lock_guard<std::mutex> hold(load->Lock);
        if (load->Abandoned) {
            LeaveToTheEnd(std::move(backend));
        } else {
            load->Result = std::move(backend);
        }
        load->Finished = true;
        loaded = std::move(load->Loaded);
        load->Calling = static_cast<bool>(loaded);
    }
    load->Done.notify_all();
    if (loaded) {
        loaded(result);
        std::lock_guard<std::mutex> hold(load->Lock);
        load->Calling = false;
    }
    load->Done.notify_all();
    --LoadsUnderWay;
}

}  // namespace zarn
