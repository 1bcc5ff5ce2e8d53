#pragma once
// The game timers. Their numbers and periods are fixed, and at most one runs at a time:
// which one is armed is the phase a game is in. The platform and the record carry a
// timer as its number.
#include <cstdint>
#include <iterator>
#include <optional>

namespace zarn {

enum class GameTimer : uint32_t {
    Begin = 1,  // the pause between a start and the first block
    Feed = 2,   // a step of the conveyor
    Blink = 3,  // a step of the found lines' blinking
    Sweep = 4,  // a step of the board running out after a game is over
    End = 5,    // the pause before the score is entered
};

inline constexpr uint32_t TimerNumber(GameTimer timer) { return static_cast<uint32_t>(timer); }

// The timer a number names; none for any other number.
inline constexpr std::optional<GameTimer> GameTimerNumbered(uint32_t number) {
    if (number < TimerNumber(GameTimer::Begin) || number > TimerNumber(GameTimer::End)) return std::nullopt;
    return static_cast<GameTimer>(number);
}

inline constexpr uint32_t TimerPeriods[] = {0, 500, 50, 100, 50, 500};  // by number; 0 names no timer
static_assert(std::size(TimerPeriods) == TimerNumber(GameTimer::End) + 1);

inline constexpr uint32_t TimerPeriodMs(GameTimer timer) { return TimerPeriods[TimerNumber(timer)]; }

}  // namespace zarn
