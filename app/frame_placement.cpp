// The frame's place as it moves, and its delayed store.
#include "app/frame_placement.h"

#include "platform/timers.h"
#include "platform/windows.h"
#include "store/settings_ops.h"
#include "store/store_layout.h"

namespace zarn {

namespace {
constexpr uint32_t IdOf(FrameTimer timer) { return static_cast<uint32_t>(timer); }
}  // namespace

// Both coordinates in one step, so that a second copy reading the file never finds the
// left edge of one place with the top of another. A write that fails (a full disk, a
// lock another copy holds) leaves the position unsaved, to be tried again at the next
// expiry or when the frame goes; it is not retried on its own, so a store that can never
// be written costs one try per drag and not a loop.
void FramePlacement::StorePosition() {
    Os.Timers->Cancel(TimerOwner::Frame, IdOf(FrameTimer::StorePosition));
    if (!Unsaved) return;
    Unsaved = !WriteDwords(*Os.Registry, Keys.SystemKey,
                           {{PositionXValue, static_cast<uint32_t>(Place.PositionX)},
                            {PositionYValue, static_cast<uint32_t>(Place.PositionY)}});
}

// Where the platform cannot say where the frame is, the position of the last desktop
// that could is kept for the next start there.
void FramePlacement::Move() {
    if (Ended || !Os.WindowServices->FramePositionKnown() || Os.WindowServices->FrameMinimised()) return;
    const Rect outer = Os.WindowServices->FrameRect();
    Place.PositionX = outer.X;
    Place.PositionY = outer.Y;
    Unsaved = true;
    // Re-arming restarts the wait, so a drag is stored once, after its last move. With
    // no timer to be had the place is stored at once, as it comes.
    if (!Os.Timers->Arm(TimerOwner::Frame, IdOf(FrameTimer::StorePosition), StorePositionDelayMs)) StorePosition();
}

void FramePlacement::Expired(FrameTimer timer) {
    if (Ended) return;
    switch (timer) {
        case FrameTimer::StorePosition: StorePosition(); return;
    }
}

void FramePlacement::End() {
    Ended = true;
    StorePosition();
}

}  // namespace zarn
