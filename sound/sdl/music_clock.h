#pragma once
// Where the current play of the music stands, counted in mixed samples rather than by
// the synthesiser, which reports an end only once its voices have died out, seconds
// after the piece is over. Each play has a number, so an end seen for a play that was
// halted or replaced meanwhile is never handed on.
//
// Counted on SDL's audio thread, read and handed on by the device's helper thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace zarn {

class MusicClock {
public:
    // A new play, which ends after `endSamples`; the mixer counts nothing meanwhile.
    void NewPlay(uint64_t endSamples);
    // The music was halted: an end not yet handed on belongs to the play just halted.
    void ForgetEnd() { EndedPlay = 0; }

    // On the audio thread, for each buffer of sounding music. True the one time the
    // play reaches its end.
    bool CountMixed(uint64_t samples);
    // On the audio thread: the synthesiser went quiet, an end unless the count came first.
    void SynthesiserEnded();

    bool EndPending() const { return EndedPlay.load() != 0; }
    // Takes the pending end; true when it is the current play's, to be handed on.
    bool TakeEnd();
    void HandOnEnd();  // runs the end handler
    void SetEndHandler(std::function<void()> handler);

    uint64_t MixedSamples() const { return Mixed; }   // of the current play
    uint64_t EndedAtSamples() const { return EndedAt; }  // where the last end was seen

private:
    void NoteEnd(uint64_t at);

    std::atomic<uint64_t> Mixed{0};
    std::atomic<uint64_t> EndSamples{UINT64_MAX};
    std::atomic<uint64_t> PlayNumber{0};
    std::atomic<uint64_t> EndedPlay{0};  // the play whose end is to be handed on; 0: none
    std::atomic<bool> EndSeen{false};    // the current play has ended, by count or by the synthesiser
    std::atomic<uint64_t> EndedAt{0};
    std::mutex HandlerLock;  // held while the end handler runs, so it can be replaced safely
    std::function<void()> EndHandler;
};

}  // namespace zarn
