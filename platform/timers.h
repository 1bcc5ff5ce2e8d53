#pragma once
#include <cstdint>
#include <functional>

namespace zarn {

// Whose timer it is. Each owner numbers its timers in a space of its own (the field's
// game timers, the frame's own), so an id means nothing without its owner.
enum class TimerOwner { Field, Frame };

// Repeating timers by owner and id. An expiry comes back with the id, on the
// user-interface thread, to the handler of the owner that armed it.
class Timers {
public:
    virtual ~Timers() = default;
    // Re-arming an armed timer restarts it.
    virtual bool Arm(TimerOwner owner, uint32_t id, uint32_t periodMs) = 0;
    virtual void Cancel(TimerOwner owner, uint32_t id) = 0;  // harmless when not armed
};

// Where the expiries go: one handler per owner, given the id that owner armed.
struct TimerEvents {
    std::function<void(uint32_t id)> OnField;
    std::function<void(uint32_t id)> OnFrame;
};

// Hands an expiry to its owner's handler; an owner without one takes nothing.
inline void DeliverExpiry(const TimerEvents& events, TimerOwner owner, uint32_t id) {
    const std::function<void(uint32_t)>* handler = nullptr;
    switch (owner) {
        case TimerOwner::Field: handler = &events.OnField; break;
        case TimerOwner::Frame: handler = &events.OnFrame; break;
    }
    if (handler && *handler) (*handler)(id);
}

}  // namespace zarn
