#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_devices.h"

namespace zarn::testing {

// A wave player with one sound at a time. A sound plays until the test calls Finish
// (or a Play without SndNoStop, or Stop, ends it).
class FakeWavePlayer final : public WavePlayer {
public:
    struct Call {
        std::string Path;  // empty for Stop
        uint32_t Flags;
        bool Started;
    };

    bool Play(std::string_view path, uint32_t flags) override {
        bool started = !Unplayable.count(std::string(path)) && !(Busy && (flags & SndNoStop));
        if (started) {
            Busy = true;
            Playing = std::string(path);
        }
        Calls.push_back({std::string(path), flags, started});
        return started;
    }
    void Stop() override {
        Busy = false;
        Playing.clear();
        Calls.push_back({"", 0, false});
    }
    void Finish() {
        Busy = false;
        Playing.clear();
    }

    bool Busy = false;
    std::string Playing;
    std::set<std::string> Unplayable;  // paths that never start
    std::vector<Call> Calls;
};

}  // namespace zarn::testing
