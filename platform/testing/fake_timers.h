#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/timers.h"

namespace zarn::testing {

// Repeating timers on a clock that moves only when the test says so. Each expiry is
// handed to OnExpiry (the field's timer handler) at its own moment, in time order, and
// the handler may arm and cancel timers while it runs, as on the desktop.
class FakeTimers final : public Timers {
public:
    struct Call {
        bool Armed;  // false: Cancel
        uint32_t Id;
        uint32_t PeriodMs;  // 0 for Cancel
        uint64_t AtMs;
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool Arm(uint32_t id, uint32_t periodMs) override {
        Calls.push_back({true, id, periodMs, NowMs});
        if (RefuseArms > 0) {
            --RefuseArms;
            return false;
        }
        Pending[id] = {periodMs, NowMs + periodMs};
        return true;
    }
    void Cancel(uint32_t id) override {
        Calls.push_back({false, id, 0, NowMs});
        Pending.erase(id);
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

    bool IsArmed(uint32_t id) const { return Pending.count(id) != 0; }
    size_t ArmedCount() const { return Pending.size(); }
    uint32_t PeriodOf(uint32_t id) const {
        auto it = Pending.find(id);
        return it == Pending.end() ? 0 : it->second.PeriodMs;
    }

    std::function<void(uint32_t id)> OnExpiry;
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
        const uint32_t id = next->first;
        NowMs = next->second.DueMs;
        // A timer of no period would fire for ever at one moment; it fires once a millisecond.
        next->second.DueMs += next->second.PeriodMs == 0 ? 1 : next->second.PeriodMs;
        if (OnExpiry) OnExpiry(id);
        return true;
    }

    std::map<uint32_t, Timer> Pending;
};

}  // namespace zarn::testing
