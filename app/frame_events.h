#pragma once
// Where each event the platform delivers goes: the frame's to the frame's handlers, the
// field's and the timers' to the field window while it lives. The desktop program and
// the test rig both take their callbacks from here, so what the tests send travels the
// same way as what a player sends.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/frame_window.h"
#include "platform/canvas.h"

namespace zarn {

struct FrameEventRoutes {
    std::function<void()> OnMove;
    std::function<void(bool minimised)> OnSize;
    std::function<void(bool active, bool minimised)> OnActivate;
    std::function<void()> OnClose;
    std::function<void(uint32_t virtualKey, bool autoRepeat)> OnKeyDown;
    std::function<void(uint32_t character, bool autoRepeat)> OnChar;
    std::function<void(int32_t id)> OnCommand;  // a menu item or an accelerator alike
    std::function<void(bool menuClosed)> OnMenuSelect;
    std::function<void(uint32_t code)> OnMusicNotify;
    std::function<void(uint32_t timerId)> OnTimer;
    std::function<void(Canvas& canvas)> OnFieldPaint;
    std::function<void(uint16_t x, uint16_t y)> OnFieldLeftButtonDown;
    std::function<void(int32_t x, int32_t y)> OnFieldRightButtonUp;
    std::function<void(const std::vector<std::string>& paths)> OnFieldDropFiles;
};

// The routes into `frame`, which must outlive every callback taken from them.
FrameEventRoutes RoutesInto(Frame& frame);

}  // namespace zarn
