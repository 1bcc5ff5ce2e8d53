#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "sound/music_backend.h"

namespace zarn::testing {

// Logs each backend call as a word ("load <path>", "play", "pause", "resume", "halt",
// "unload"); End() plays the loaded piece to its end as the real backend would report it.
class FakeMusicBackend final : public MusicBackend {
public:
    bool WaveCanPlay() override { return WaveWorks; }
    bool Load(const std::string& path) override {
        Log.push_back("load " + path);
        Loaded = !Unplayable.count(path);
        return Loaded;
    }
    void Unload() override {
        Log.push_back("unload");
        Loaded = false;
    }
    bool CanPlay() override { return Loaded; }
    void PlayFromStart() override { Log.push_back("play"); }
    void Pause() override { Log.push_back("pause"); }
    void Resume() override { Log.push_back("resume"); }
    void Halt() override { Log.push_back("halt"); }
    void SetEndHandler(std::function<void()> handler) override { OnEnd = std::move(handler); }

    void End() {
        if (OnEnd) OnEnd();
    }

    bool WaveWorks = true;
    bool Loaded = false;
    std::set<std::string> Unplayable;
    std::vector<std::string> Log;
    std::function<void()> OnEnd;
};

}  // namespace zarn::testing
