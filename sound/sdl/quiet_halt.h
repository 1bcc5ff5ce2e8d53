#pragma once
// SDL_mixer calls its music-finished hook inside Mix_HaltMusic, Mix_FreeMusic and
// Mix_CloseAudio as well as at a piece's real end. While one of ours is held on a
// thread, what the hook sees there is our own halt, not the music's end.
namespace zarn {

class QuietHalt {
public:
    QuietHalt() { Halting() = true; }
    ~QuietHalt() { Halting() = false; }
    QuietHalt(const QuietHalt&) = delete;
    QuietHalt& operator=(const QuietHalt&) = delete;

    static bool OnThisThread() { return Halting(); }

private:
    static bool& Halting() {
        thread_local bool halting = false;
        return halting;
    }
};

}  // namespace zarn
