/*
 * Runs repeating timers that report each expiry through Events; a cancelled one stays in the
 * table, stopped, until Arm starts it again.
 */
#include "qt/qt_timers.h"

#include <limits>

namespace zarn {

bool QtTimers::Arm(TimerOwner owner, uint32_t id, uint32_t periodMs) {
    // QTimer takes its interval as an int, so 2147483648 ms would not fit the cast below.
    if (id == 0 || periodMs > static_cast<uint32_t>(std::numeric_limits<int>::max())) return false;
    std::unique_ptr<QTimer>& timer = ByOwnerAndId[{owner, id}];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(false);
        QObject::connect(timer.get(), &QTimer::timeout, [this, owner, id] { DeliverExpiry(Events, owner, id); });
    }
    // On a timer already running, this begins the period anew.
    timer->start(static_cast<int>(periodMs));
    return timer->isActive();
}

void QtTimers::Cancel(TimerOwner owner, uint32_t id) {
    auto it = ByOwnerAndId.find({owner, id});
    if (it != ByOwnerAndId.end()) it->second->stop();
}

void QtTimers::CancelAll() {
    for (auto& [key, timer] : ByOwnerAndId) timer->stop();
}

}  // namespace zarn
