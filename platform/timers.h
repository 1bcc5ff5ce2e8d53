#pragma once
#include <cstdint>

namespace zarn {

// Repeating timers on the field window, by fixed id. An expiry comes back to the
// field window's timer handler with the id, on the user-interface thread.
class Timers {
public:
    virtual ~Timers() = default;
    virtual bool Arm(uint32_t id, uint32_t periodMs) = 0;  // re-arming an armed id restarts it
    virtual void Cancel(uint32_t id) = 0;                   // harmless when not armed
};

}  // namespace zarn
