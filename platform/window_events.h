#pragma once
// What the windows deliver, as callbacks: the frame's own events, the menus' and the
// field's. The toolkit raises them and the core's routes fill them, so both sides name
// the same struct and a new event is added in one place.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace zarn {

struct FrameEvents {
    std::function<void()> OnMove;
    std::function<void(bool minimised)> OnSize;
    std::function<void(bool active, bool minimised)> OnActivate;
    std::function<void()> OnClose;
    std::function<void(uint32_t virtualKey, bool autoRepeat)> OnKeyDown;
    std::function<void(uint32_t character, bool autoRepeat)> OnChar;
};

struct MenuEvents {
    std::function<void(int32_t id)> OnCommand;  // a menu item or an accelerator alike
    // false when a menu opens, true once every menu has closed again.
    std::function<void(bool closed)> OnMenuSelect;
};

struct FieldEvents {
    std::function<void(Canvas& canvas)> OnPaint;  // draw the whole field
    std::function<void(int32_t x, int32_t y)> OnLeftButtonDown;
    std::function<void(int32_t x, int32_t y)> OnRightButtonUp;
    std::function<void(const std::vector<std::string>& paths)> OnDropFiles;
};

}  // namespace zarn
