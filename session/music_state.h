#pragma once
// The background music as the game sees it: what the device was last told to do, and
// whether the frame holds the music back. The music operations in sound/music.cpp are
// the only ones that change it, each together with the command it sends, so the state
// can never tell one story and the device another; everyone else reads it. It sits here
// rather than beside those operations because Session holds it and Session may not reach up
// into sound/.
#include <cstdint>

namespace zarn {

class MusicState {
public:
    enum class Phase : uint8_t {
        Stopped,  // never started, or stopped: a completion notice still on its way is stale
        Playing,  // started, or resumed, and not paused since
        Paused,   // started, then paused: a completion notice was posted before the pause
    };

    Phase Now() const { return Current; }
    // Started and not stopped, whether it sounds now or waits paused.
    bool Started() const { return Current != Phase::Stopped; }
    // The frame is minimised, inactive or has a menu open. This is the frame's fact and
    // holds whatever the music does: music started meanwhile plays at once.
    bool Suspended() const { return Held; }

private:
    friend struct MusicSteps;  // the music operations' own access, in sound/music.cpp

    Phase Current = Phase::Stopped;
    bool Held = false;
};

}  // namespace zarn
