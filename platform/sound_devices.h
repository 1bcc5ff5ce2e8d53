#pragma once
// The two sound services: an asynchronous wave player and a music device driven by
// text commands. The real ones sit on SDL2_mixer (sound/); tests use fakes.
#include <cstdint>
#include <string>
#include <string_view>

namespace zarn {

enum : uint32_t {
    SndAsync = 0x01,      // return at once, the sound plays on
    SndNoDefault = 0x02,  // play nothing when the file cannot be played
    SndNoStop = 0x10,     // do not interrupt a sound that is playing
};

class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // True when the file started playing. With SndNoStop, false while a sound plays.
    virtual bool Play(std::string_view path, uint32_t flags) = 0;
    virtual void Stop() = 0;  // stops the sound that is playing, if any
};

// Completion notices of the music device. Only a play that ran to its end may start the
// piece again; the others tell a test how a play ended.
enum : uint32_t {
    MciNotifySuccessful = 1,
    MciNotifySuperseded = 2,
    MciNotifyAborted = 4,
    MciNotifyFailure = 8,
};

class MusicDevice {
public:
    virtual ~MusicDevice() = default;
    // One command line. A query's reply goes to `reply` when it is not null.
    // Returns 0 on success, an error number otherwise.
    virtual uint32_t SendString(std::string_view command, std::string* reply) = 0;
};

// Receives the device's completion notice for a play sent with "notify". The real
// device calls it from its own thread; the implementation must hand it to the
// user-interface thread, where the frame handles it.
class MusicNotifySink {
public:
    virtual ~MusicNotifySink() = default;
    virtual void PostMusicNotice(uint32_t code) = 0;
};

}  // namespace zarn
