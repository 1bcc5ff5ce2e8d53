#pragma once
// Hands each mixed buffer, on SDL's audio thread, to whoever listens: tests and
// benchmarks measuring what a player hears. The program itself never listens.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace zarn {

class OutputTap {
public:
    // `pcm` holds `samples` stereo pairs. Must be quick; null stops listening.
    using Listener = std::function<void(const int16_t* pcm, size_t samples)>;

    void Listen(Listener listener) {
        std::lock_guard<std::mutex> hold(Lock);
        Heard = std::move(listener);
    }
    void Hand(const int16_t* pcm, size_t samples) {
        std::lock_guard<std::mutex> hold(Lock);
        if (Heard) Heard(pcm, samples);
    }

private:
    std::mutex Lock;  // the listener changes while SDL's audio thread may be calling it
    Listener Heard;
};

}  // namespace zarn
