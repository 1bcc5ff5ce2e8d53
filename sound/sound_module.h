#pragma once
// The sound backend as the desktop program meets it when it loads it as a module of its
// own: the wave player and the music backend on one audio device, and the two calls of
// that device the program makes beyond the service interfaces.
//
// The module's one entry point is looked up by a name carrying the interface's version,
// and is handed the program's version, so that a module of another build gives no
// backend rather than one with another layout.
#include <functional>

#include "platform/sound_devices.h"
#include "sound/music_backend.h"

namespace zarn {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual WavePlayer& Wave() = 0;
    virtual MusicBackend& Music() = 0;
    // Runs `then` once the device's start has run (on the device's helper thread when it
    // has not yet). Null forgets a handler not yet called.
    virtual void WhenStarted(std::function<void()> then) = 0;
    // Builds the first play's piece ahead, off the path of a key.
    virtual void PrepareMusic() = 0;
    // Takes the device and the players down, waiting for that a short while only: the
    // audio thread may be synthesising a dense stretch. False when the rest was left to
    // run on, on a thread of its own; the process must then end without its exit-time
    // code, which would run under that thread. Nothing else is called after it.
    virtual bool End() = 0;
};

// Bump the number whenever SoundBackend changes.
#define ZARN_SOUND_MODULE_ENTRY "zarn_sound_module_v2"
// Returns a new backend, or null when `version` is not the module's own.
using SoundModuleEntry = SoundBackend* (*)(const char* version);

}  // namespace zarn
