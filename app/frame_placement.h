#pragma once
// The frame's place: taken at once as the window moves, stored once the moves stop.
#include <cstdint>

#include "session/session.h"

namespace zarn {

// The frame's own timers, numbered in the frame's space, apart from the game's.
enum class FrameTimer : uint32_t {
    StorePosition = 1,  // the moves have stopped: the place is stored
};

// A drag moves the window many times a second, and each write replaces the whole
// settings file on this thread, so the place is stored once the moves have stopped for
// this long.
inline constexpr uint32_t StorePositionDelayMs = 300;

class FramePlacement {
public:
    FramePlacement(const Services& os, const StoreKeys& keys, FramePlace& place) : Os(os), Keys(keys), Place(place) {}
    FramePlacement(const FramePlacement&) = delete;
    FramePlacement& operator=(const FramePlacement&) = delete;

    // Takes the frame's new place at once and arms FrameTimer::StorePosition to store it.
    void Move();
    void Expired(FrameTimer timer);
    // Stores the position now if it moved since it was last stored, and disarms the timer.
    void StorePosition();
    // The frame goes: a place not yet stored is stored, and no later move is taken.
    void End();

private:
    const Services& Os;
    const StoreKeys& Keys;
    FramePlace& Place;
    // The position has moved since it was last stored (or its write failed): stored when
    // the timer expires, and at the latest when the frame goes.
    bool Unsaved = false;
    bool Ended = false;
};

}  // namespace zarn
