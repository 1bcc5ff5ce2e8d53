#pragma once
// The music as the frame holds it: suspended while the player is elsewhere (the frame
// minimised or in the background, a menu open), resumed on the way back, looped when a
// piece plays to its end, and closed when the frame goes.
#include <cstdint>

#include "session/session.h"

namespace zarn {

class FrameMusic {
public:
    FrameMusic(const Services& os, const OptionSet& options, MusicState& music)
        : Os(os), Options(options), Music(music) {}
    FrameMusic(const FrameMusic&) = delete;
    FrameMusic& operator=(const FrameMusic&) = delete;

    // Whether the music will be asked for: the frame lives, the music device answered its
    // probe and the player has the music on. Only then is the synthesiser worth loading
    // ahead of the first piece.
    bool Wanted() const;
    void Suspend();  // the frame was minimised
    void Resume();   // and restored
    void Activate(bool active, bool minimised);
    void MenuSelect(bool menuClosed);
    void Notify(uint32_t code);  // the device's completion notice
    // The frame goes: the music device is closed, and the music is held and let go no more.
    void End();

private:
    const Services& Os;
    const OptionSet& Options;
    MusicState& Music;
    bool Ended = false;
};

}  // namespace zarn
