#pragma once
#include <cstdint>

namespace zarn {

// Repeating timers by fixed id: the game's timers and the frame's own. An
// expiry comes back with the id, on the user-interface thread, and goes to the window
// that owns the id.
class Timers {
public:
    virtual ~Timers() = default;
    virtual bool Arm(uint32_t id, uint32_t periodMs) = 0;  // re-arming an armed id restarts it
    virtual void Cancel(uint32_t id) = 0;                   // harmless when not armed
};

}  // namespace zarn
