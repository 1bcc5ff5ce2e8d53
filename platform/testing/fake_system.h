#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/system_info.h"

namespace zarn::testing {

// Fixed figures a test can set.
class FakeSystem final : public SystemInfo {
public:
    int32_t MenuBarHeight() override { return MenuBar; }
    int32_t CaptionHeight() override { return Caption; }
    int32_t ScreenHeight() override { return Screen; }
    Rect WorkArea(Rect frame) override {
        WorkAreaAskedFor.push_back(frame);
        return Work;
    }
    std::vector<Rect> Screens() override { return ScreenRects; }
    uint32_t TickCount() override { return Ticks; }
    std::string CurrentDirectory() override { return Directory; }
    MemoryStatus Memory() override { return MemoryFigures; }
    std::optional<std::string> ThousandsSeparator() override { return Separator; }

    int32_t MenuBar = 20;
    int32_t Caption = 20;
    int32_t Screen = 768;
    // Room for every place a test puts the frame; tests of the work area set their own.
    Rect Work{-10000, -10000, 20000, 20000};
    std::vector<Rect> WorkAreaAskedFor;
    std::vector<Rect> ScreenRects{Work};
    uint32_t Ticks = 1;
    std::string Directory = "/games";
    MemoryStatus MemoryFigures{16777216, 4194304};
    std::optional<std::string> Separator;
};

}  // namespace zarn::testing
