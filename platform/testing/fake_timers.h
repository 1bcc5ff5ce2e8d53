#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/timers.h"

namespace zarn::testing {

// Repeating timers on a clock that moves only when the test says so. Each expiry is
// handed to its owner's handler in Events at its own moment, in time order, and the
// handler may arm and cancel timers while it runs, as on the desktop. The questions
// about one timer take the field's by default: most tests watch the game's.
class FakeTimers final : public Timers {
public:
    struct Call {
        bool Armed;  // false: Cancel
        uint32_t Id;
        uint32_t PeriodMs;  // 0 for Cancel
        uint64_t AtMs;
        TimerOwner Owner = TimerOwner::Field;
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool Arm(TimerOwner owner, uint32_t id, uint32_t periodMs) override {
        Calls.push_back({true, id, periodMs, NowMs, owner});
        if (RefuseArms > 0) {
            --RefuseArms;
            return false;
        }
        Pending[{owner, id}] = {periodMs, NowMs + periodMs};
        return true;
    }
    void Cancel(TimerOwner owner, uint32_t id) override {
        Calls.push_back({false, id, 0, NowMs, owner});
        Pending.erase({owner, id});
    }

    // Moves the clock on by `ms`, delivering every expiry that falls in that time.
    void Advance(uint64_t ms) {
        const uint64_t until = NowMs + ms;
        while (DeliverNext(until)) {
        }
        NowMs = until;
    }

    // Moves the clock to the next expiry and delivers it; false when nothing is armed.
    bool AdvanceToNextExpiry() { return DeliverNext(UINT64_MAX); }

    bool IsArmed(uint32_t id, TimerOwner owner = TimerOwner::Field) const { return Pending.count({owner, id}) != 0; }
    size_t ArmedCount() const { return Pending.size(); }  // every owner's
    uint32_t PeriodOf(uint32_t id, TimerOwner owner = TimerOwner::Field) const {
        auto it = Pending.find({owner, id});
        return it == Pending.end() ? 0 : it->second.PeriodMs;
    }

    TimerEvents Events;
    uint64_t NowMs = 0;
    int RefuseArms = 0;  // the next this many Arm calls fail, as when the system has no timer left
    std::vector<Call> Calls;

private:
    struct Timer {
        uint32_t PeriodMs;
        uint64_t DueMs;
    };

    bool DeliverNext(uint64_t until) {
        auto next = Pending.end();
        for (auto it = Pending.begin(); it != Pending.end(); ++it) {
            if (it->second.DueMs <= until && (next == Pending.end() || it->second.DueMs < next->second.DueMs)) next = it;
        }
        if (next == Pending.end()) return false;
        const auto [owner, id] = next->first;
        NowMs = next->second.DueMs;
        // A timer of no period would fire for ever at one moment; it fires once a millisecond.
        next->second.DueMs += next->second.PeriodMs == 0 ? 1 : next->second.PeriodMs;
        DeliverExpiry(Events, owner, id);
        return true;
    }

    std::map<std::pair<TimerOwner, uint32_t>, Timer> Pending;
};

}  // namespace zarn::testing
