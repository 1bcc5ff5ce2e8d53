#pragma once
// One precise Qt timer per owner and id, the game's and the frame's. Qt picks its own
// timer ids, so ours are only the keys of the table.
#include <QTimer>
#include <map>
#include <memory>
#include <utility>

#include "platform/timers.h"

namespace zarn {

class QtTimers final : public Timers {
public:
    bool Arm(TimerOwner owner, uint32_t id, uint32_t periodMs) override;
    void Cancel(TimerOwner owner, uint32_t id) override;
    // Destroying a window stops its timers; the desktop layer calls this then.
    void CancelAll();

    TimerEvents Events;

private:
    std::map<std::pair<TimerOwner, uint32_t>, std::unique_ptr<QTimer>> ByOwnerAndId;
};

}  // namespace zarn
