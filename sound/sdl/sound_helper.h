#pragma once
// The device's helper thread. It runs the start first, then the jobs queued for it off
// the callers' paths, hands on the end of a play, and closes the device once nothing
// has played for a while. It sleeps until one of those is due; a poke wakes it, so it
// never polls.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zarn {

class SoundHelper {
public:
    // What the helper does for its owner beside the queue, on its thread.
    class Duties {
    public:
        virtual bool StartUp() = 0;  // first; false: there is no device, and no more to do
        virtual bool EndPending() = 0;  // quick and lock-free: the helper's lock is held
        virtual bool TakeEnd() = 0;     // the same, and true when the end is to be handed on
        virtual void HandOnEnd() = 0;
        virtual bool DeviceIdle() = 0;  // open, and nothing plays
        virtual std::chrono::steady_clock::time_point CloseDue() = 0;  // lock-free
        virtual void CloseIfIdle() = 0;

    protected:
        ~Duties() = default;
    };

    explicit SoundHelper(Duties& owner) : Owner(owner) {}
    ~SoundHelper() { Finish(); }
    SoundHelper(const SoundHelper&) = delete;
    SoundHelper& operator=(const SoundHelper&) = delete;

    void Start();
    // Forgets a started handler not yet called, lets the queued jobs run and ends the
    // thread.
    void Finish();

    bool WaitStarted();  // until the start has run; then whether it found a device
    // Runs `then` once the start has run: at once on this thread when it has, otherwise on
    // the helper thread when it does. Null forgets a handler not yet called.
    void WhenStarted(std::function<void()> then);

    void Post(std::function<void()> job);  // once started with a device
    void WaitForJobs();  // until every queued job has run
    void Poke();  // something is due, or may be: the helper looks again

private:
    using Lock = std::unique_lock<std::mutex>;
    void Run();
    void FinishStart(bool usable);
    bool Due() const;
    void RunFirstJob(Lock& hold);
    void HandOnEnd(Lock& hold);
    void Rest(Lock& hold);

    Duties& Owner;
    std::mutex StateLock;  // the helper's state; never held across an SDL call
    std::condition_variable Changed;
    bool Quit = false;
    bool StartDone = false;
    bool Usable = false;  // written once by the start, before StartDone
    std::function<void()> StartedHandler;
    std::mutex StartedLock;  // held while the started handler runs, so it can be forgotten safely
    bool Poked = false;
    std::deque<std::function<void()>> Jobs;
    bool JobRunning = false;
    std::thread Thread;
};

}  // namespace zarn
