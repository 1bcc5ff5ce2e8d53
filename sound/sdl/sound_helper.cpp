/*
 * Runs one thread that first starts the device, then loops: queued jobs come first, then quitting,
 * then a play's end, and with none of these it rests. StateLock guards the queue and flags, and is
 * let go while a job, the end handler or the idle check runs. Callers and the helper wait on the
 * same condition variable, so a change wakes them all.
 */
#include "sound/sdl/sound_helper.h"

namespace zarn {

void SoundHelper::Start() {
    Thread = std::thread([this] { Run(); });
}

void SoundHelper::Finish() {
    if (!Thread.joinable()) return;
    // Also waits out a started handler now running on the helper, which holds StartedLock
    // meanwhile.
    WhenStarted(nullptr);
    {
        std::lock_guard<std::mutex> hold(StateLock);
        Quit = true;
    }
    Changed.notify_all();
    Thread.join();  // it finishes the start and runs the jobs still queued on its way out
}

void SoundHelper::Run() {
    const bool usable = Owner.StartUp();
    FinishStart(usable);
    if (!usable) return;
    Lock hold(StateLock);
    while (true) {
        if (!Jobs.empty()) {
            RunFirstJob(hold);
        } else if (Quit) {
            break;
        } else if (Owner.TakeEnd()) {
            HandOnEnd(hold);
        } else {
            Rest(hold);
        }
    }
}

void SoundHelper::FinishStart(bool usable) {
    std::lock_guard<std::mutex> calling(StartedLock);
    std::function<void()> then;
    {
        std::lock_guard<std::mutex> hold(StateLock);
        Usable = usable;
        StartDone = true;
        then = std::move(StartedHandler);
    }
    Changed.notify_all();
    if (then) then();
}

bool SoundHelper::WaitStarted() {
    Lock hold(StateLock);
    Changed.wait(hold, [this] { return StartDone; });
    return Usable;
}

void SoundHelper::WhenStarted(std::function<void()> then) {
    std::unique_lock<std::mutex> calling(StartedLock);
    {
        std::lock_guard<std::mutex> hold(StateLock);
        if (!StartDone) {
            StartedHandler = std::move(then);
            return;
        }
    }
    // Let go first, so that `then` may itself call WhenStarted.
    calling.unlock();
    if (then) then();
}

void SoundHelper::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> hold(StateLock);
        Jobs.push_back(std::move(job));
    }
    Changed.notify_all();
}

void SoundHelper::WaitForJobs() {
    Lock hold(StateLock);
    Changed.wait(hold, [this] { return Jobs.empty() && !JobRunning; });
}

void SoundHelper::Poke() {
    {
        std::lock_guard<std::mutex> hold(StateLock);
        Poked = true;
    }
    Changed.notify_all();
}

bool SoundHelper::Due() const { return Quit || Poked || !Jobs.empty() || Owner.EndPending(); }

void SoundHelper::RunFirstJob(Lock& hold) {
    auto job = std::move(Jobs.front());
    Jobs.pop_front();
    // The job has left the queue but not finished; without this, WaitForJobs would find the queue
    // empty and return early. A job must not call WaitForJobs, as it would wait for itself.
    JobRunning = true;
    hold.unlock();
    job();
    hold.lock();
    JobRunning = false;
    Changed.notify_all();
}

void SoundHelper::HandOnEnd(Lock& hold) {
    hold.unlock();
    Owner.HandOnEnd();
    hold.lock();
}

// Nothing is due: sleeps until something is, or until the device may close.
void SoundHelper::Rest(Lock& hold) {
    // Cleared before the idle check, which runs unlocked: a poke landing during it sets the flag
    // again, and the test of Due below then returns to the loop instead of sleeping.
    Poked = false;
    hold.unlock();
    const bool idle = Owner.DeviceIdle();
    hold.lock();
    auto due = [this] { return Due(); };
    if (due()) return;
    if (!idle) {
        Changed.wait(hold, due);
        return;
    }
    const auto deadline = Owner.CloseDue();
    if (std::chrono::steady_clock::now() < deadline) {
        Changed.wait_until(hold, deadline, due);
        return;
    }
    hold.unlock();
    Owner.CloseIfIdle();
    hold.lock();
}

}  // namespace zarn
