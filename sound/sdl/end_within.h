#pragma once
// The sound's end, bounded. Taking the device down waits for SDL's audio thread, which
// may be synthesising a dense stretch of music for hundreds of milliseconds, and a
// program that is closed or told to end must not wait with it. So the parts are taken
// down on a thread of their own, and the caller waits for that only up to a limit; past
// it they are left to that thread, which ends them once the audio thread lets it, or
// to the process's end, whichever comes first.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace zarn {

// True when `parts` were gone within `limit`.
template <typename Parts>
bool EndWithin(std::unique_ptr<Parts> parts, std::chrono::milliseconds limit) {
    struct Ending {
        std::mutex Lock;
        std::condition_variable Done;
        bool Over = false;
    };
    auto ending = std::make_shared<Ending>();
    std::thread taking;
    try {
        taking = std::thread([ending, parts = std::move(parts)]() mutable {
            parts.reset();
            {
                std::lock_guard<std::mutex> hold(ending->Lock);
                ending->Over = true;
            }
            ending->Done.notify_all();
        });
    } catch (const std::system_error&) {
        return true;  // no thread to be had: the parts went with the job, here
    }
    bool over;
    {
        std::unique_lock<std::mutex> hold(ending->Lock);
        over = ending->Done.wait_for(hold, limit, [&] { return ending->Over; });
    }
    // A thread done in time is joined, so that none of ours is still ending when the
    // process does (a leak check at the end stops every thread and trips on one that is
    // exiting); only one left running is let go.
    if (over) {
        taking.join();
    } else {
        taking.detach();
    }
    return over;
}

}  // namespace zarn
