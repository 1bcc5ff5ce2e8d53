#pragma once
// Figures the program reads from the system it runs on.
#include <cstdint>
#include <optional>
#include <string>

namespace zarn {

struct MemoryStatus {
    uint64_t TotalBytes = 0;
    uint64_t AvailableBytes = 0;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual int32_t MenuBarHeight() = 0;   // one line of menu bar, pixels
    virtual int32_t CaptionHeight() = 0;   // the frame's title bar, pixels
    virtual int32_t ScreenHeight() = 0;    // the available screen height, pixels
    virtual uint32_t TickCount() = 0;      // milliseconds on a monotonic clock
    virtual std::string CurrentDirectory() = 0;
    virtual MemoryStatus Memory() = 0;
    // The user's thousands separator: nullopt when the locale names none,
    // an empty text when it names an empty one.
    virtual std::optional<std::string> ThousandsSeparator() = 0;
};

}  // namespace zarn
