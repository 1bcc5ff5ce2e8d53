#pragma once
#include <optional>
#include <string>

#include "platform/system_info.h"

namespace zarn::testing {

// Fixed figures a test can set.
class FakeSystem final : public SystemInfo {
public:
    int32_t MenuBarHeight() override { return MenuBar; }
    int32_t CaptionHeight() override { return Caption; }
    int32_t ScreenHeight() override { return Screen; }
    uint32_t TickCount() override { return Ticks; }
    std::string CurrentDirectory() override { return Directory; }
    MemoryStatus Memory() override { return MemoryFigures; }
    std::optional<std::string> ThousandsSeparator() override { return Separator; }

    int32_t MenuBar = 20;
    int32_t Caption = 20;
    int32_t Screen = 768;
    uint32_t Ticks = 1;
    std::string Directory = "/games";
    MemoryStatus MemoryFigures{16777216, 4194304};
    std::optional<std::string> Separator;
};

}  // namespace zarn::testing
