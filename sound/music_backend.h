#pragma once
// What the command-string music device needs from a real player underneath it. The
// device keeps the command language and the notice rules; the backend only plays.
#include <functional>
#include <string>

namespace zarn {

class MusicBackend {
public:
    virtual ~MusicBackend() = default;

    // True when wave files can be played at all (an audio device is there).
    virtual bool WaveCanPlay() = 0;

    // Loads a piece, replacing any loaded one. False when the file cannot be played.
    virtual bool Load(const std::string& path) = 0;
    virtual void Unload() = 0;
    virtual bool CanPlay() = 0;  // a piece is loaded and can be played

    virtual void PlayFromStart() = 0;
    virtual void Pause() = 0;   // keeps the place; Resume goes on from there
    virtual void Resume() = 0;
    virtual void Halt() = 0;    // forgets the place

    // Called, from any thread but never from inside a call above, each time a piece
    // started by PlayFromStart (and maybe paused and resumed) has played to its end.
    virtual void SetEndHandler(std::function<void()> handler) = 0;
};

}  // namespace zarn
