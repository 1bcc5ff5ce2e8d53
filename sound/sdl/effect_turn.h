#pragma once
// Whether the effect channel counts as playing, answered at once on the cue's thread.
// The starts and stops themselves run on the device's helper thread: SDL_mixer's calls
// wait for its audio thread, which may be synthesising a dense stretch of music for
// hundreds of milliseconds, and a key must not wait with it.
//
// Each cue has a number. A cue counts as playing from the moment it is made until its
// sound ends on the audio thread, a stop or a later cue takes its place, or the helper
// finds it cannot sound after all. Lock-free: the end is noted under SDL's device lock.
#include <atomic>
#include <cstdint>

namespace zarn {

class EffectTurn {
public:
    uint64_t Cue() {
        const uint64_t cue = ++Cues;
        Sounding = cue;
        return cue;
    }
    void Stop() { Sounding = 0; }
    bool Busy() const { return Sounding.load() != 0; }
    bool IsCurrent(uint64_t cue) const { return Sounding.load() == cue; }

    // On the helper: the cue's sound goes on the channel now (inside a Replacing).
    void OnChannel(uint64_t cue) { Channel = cue; }
    // On the helper: the cue's sound will not play (no device, no decoded sound).
    void Failed(uint64_t cue) { Drop(cue); }
    // SDL_mixer's channel end: on the audio thread, or inside a halt or a free.
    void ChannelEnded() {
        if (!Replacing::OnThisThread()) Drop(Channel.load());
    }

    // Held on the helper while a new sound takes the channel: SDL_mixer reports the end
    // of the one it replaces from inside the call, and that is not the new one's end.
    class Replacing {
    public:
        Replacing() { Here() = true; }
        ~Replacing() { Here() = false; }
        Replacing(const Replacing&) = delete;
        Replacing& operator=(const Replacing&) = delete;
        static bool OnThisThread() { return Here(); }

    private:
        static bool& Here() {
            thread_local bool here = false;
            return here;
        }
    };

private:
    void Drop(uint64_t cue) {
        if (cue != 0) Sounding.compare_exchange_strong(cue, 0);
    }

    std::atomic<uint64_t> Cues{0};
    std::atomic<uint64_t> Sounding{0};  // the cue that counts as playing; 0: none
    std::atomic<uint64_t> Channel{0};   // the cue whose sound was last put on the channel
};

}  // namespace zarn
