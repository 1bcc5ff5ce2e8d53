/*
 * Counts mixed samples towards a play's end, records that end once, and leaves it for TakeEnd and
 * then HandOnEnd.
 */
#include "sound/sdl/music_clock.h"

namespace zarn {

void MusicClock::NewPlay(uint64_t endSamples) {
    ++PlayNumber;
    Mixed = 0;
    EndSamples = endSamples;
    EndSeen = false;
    EndedPlay = 0;
}

void MusicClock::NoteEnd(uint64_t at) {
    // Stored before EndedPlay, so whoever sees the end pending also reads its position.
    EndedAt = at;
    EndedPlay = PlayNumber.load();
}

bool MusicClock::CountMixed(uint64_t samples) {
    // fetch_add returns the old count: 900 plus 200 passes an end of 1000 and records 1100.
    const uint64_t mixed = Mixed.fetch_add(samples) + samples;
    if (mixed < EndSamples) return false;
    if (EndSeen.exchange(true)) return false;
    NoteEnd(mixed);
    return true;
}

void MusicClock::SynthesiserEnded() {
    if (!EndSeen.exchange(true)) NoteEnd(Mixed.load());
}

bool MusicClock::TakeEnd() {
    const uint64_t ended = EndedPlay.exchange(0);
    return ended != 0 && ended == PlayNumber.load();
}

void MusicClock::HandOnEnd() {
    // The handler must not call SetEndHandler: this mutex is not recursive.
    std::lock_guard<std::mutex> calling(HandlerLock);
    if (EndHandler) EndHandler();
}

void MusicClock::SetEndHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> hold(HandlerLock);
    EndHandler = std::move(handler);
}

}  // namespace zarn
