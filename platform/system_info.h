#pragma once
// Figures the program reads from the system it runs on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace zarn {

struct MemoryStatus {
    uint64_t TotalBytes = 0;
    uint64_t AvailableBytes = 0;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual int32_t MenuBarHeight() = 0;   // one line of menu bar, pixels
    // The system's figure for a title bar, pixels: the same in every call of a run,
    // whether or not the frame is shown yet.
    virtual int32_t CaptionHeight() = 0;
    virtual int32_t ScreenHeight() = 0;    // the whole height of the frame's screen, panels included
    // The part of a screen that windows may use (the screen less its panels), in screen
    // coordinates: of the screen that shows most of `frame`, or the nearest one. Empty
    // when there is no screen at all.
    virtual Rect WorkArea(Rect frame) = 0;
    // The whole of every screen, panels included, in screen coordinates.
    virtual std::vector<Rect> Screens() = 0;
    virtual uint32_t TickCount() = 0;      // milliseconds on a monotonic clock
    virtual std::string CurrentDirectory() = 0;
    virtual MemoryStatus Memory() = 0;
    // The user's thousands separator: nullopt when the locale names none,
    // an empty text when it names an empty one.
    virtual std::optional<std::string> ThousandsSeparator() = 0;
};

}  // namespace zarn
