#pragma once
// Where each event the platform delivers goes: the frame's to the frame and its parts,
// the field's to the game's controller while it lives, each timer's to its owner. The
// desktop program and the test rig both take their callbacks from here, so what the
// tests send travels the same way as what a player sends.
#include <cstdint>
#include <functional>

#include "app/frame_window.h"
#include "platform/timers.h"
#include "platform/window_events.h"

namespace zarn {

struct FrameEventRoutes {
    FrameEvents Frame;
    MenuEvents Menus;  // the accelerators' commands come this way too
    FieldEvents Field;
    std::function<void(uint32_t code)> OnMusicNotify;
    TimerEvents Timers;
};

// The routes into `frame`, which must outlive every callback taken from them.
FrameEventRoutes RoutesInto(Frame& frame);

}  // namespace zarn
