/*
 * Keeps a repeating timer for each armed id, created on first use; expiries reach OnExpiry, looked
 * up at each timeout.
 */
#include "qt/qt_timers.h"

#include <limits>

namespace zarn {

bool QtTimers::Arm(uint32_t id, uint32_t periodMs) {
    if (id == 0 || periodMs > static_cast<uint32_t>(std::numeric_limits<int>::max())) return false;
    std::unique_ptr<QTimer>& timer = ById[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(false);
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
            if (OnExpiry) OnExpiry(id);
        });
    }
    // Arming a running id restarts its countdown with the new period.
    timer->start(static_cast<int>(periodMs));
    return timer->isActive();
}

void QtTimers::Cancel(uint32_t id) {
    auto it = ById.find(id);
    // A stopped timer stays in the table, ready for the next Arm.
    if (it != ById.end()) it->second->stop();
}

void QtTimers::CancelAll() {
    for (auto& [id, timer] : ById) timer->stop();
}

}  // namespace zarn
