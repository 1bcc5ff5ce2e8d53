#pragma once
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_devices.h"

namespace zarn::testing {

// Records every command. Commands in Replies answer with their text; commands in
// Errors fail with their number. Everything else succeeds with an empty reply.
class FakeMusicDevice final : public MusicDevice {
public:
    uint32_t SendString(std::string_view command, std::string* reply) override {
        std::string line(command);
        Commands.push_back(line);
        if (auto e = Errors.find(line); e != Errors.end()) return e->second;
        if (reply) {
            auto r = Replies.find(line);
            *reply = r == Replies.end() ? "" : r->second;
        }
        return 0;
    }

    std::vector<std::string> Commands;
    std::map<std::string, std::string> Replies;
    std::map<std::string, uint32_t> Errors;
};

// Keeps notices posted from any thread until the owning thread drains them, the way
// the desktop layer hands them to its event loop.
class QueuedMusicNotices final : public MusicNotifySink {
public:
    void PostMusicNotice(uint32_t code) override {
        std::lock_guard<std::mutex> hold(Lock);
        Pending.push_back(code);
    }
    std::vector<uint32_t> Drain() {
        std::lock_guard<std::mutex> hold(Lock);
        std::vector<uint32_t> taken;
        taken.swap(Pending);
        return taken;
    }

private:
    std::mutex Lock;
    std::vector<uint32_t> Pending;
};

}  // namespace zarn::testing
