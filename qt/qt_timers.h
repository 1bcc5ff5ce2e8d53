#pragma once
// One precise Qt timer per timer id, the game's and the frame's. Qt picks its own timer
// ids, so ours are only the keys of the table.
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "platform/timers.h"

namespace zarn {

class QtTimers final : public Timers {
public:
    bool Arm(uint32_t id, uint32_t periodMs) override;
    void Cancel(uint32_t id) override;
    // Destroying a window stops its timers; the desktop layer calls this then.
    void CancelAll();

    std::function<void(uint32_t id)> OnExpiry;

private:
    std::map<uint32_t, std::unique_ptr<QTimer>> ById;
};

}  // namespace zarn
