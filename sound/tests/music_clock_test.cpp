// The music's clock alone, without a device: which ends of a play are handed on.
#include "sound/sdl/music_clock.h"

#include <gtest/gtest.h>

#include <functional>

namespace zarn {
namespace {

TEST(MusicClock, HandsOnTheEndOfTheCurrentPlayOnce) {
    // A count wakes the helper only when it reaches the end; the synthesiser's own end
    // wakes it through its hook.
    const struct {
        const char* Name;
        std::function<int(MusicClock&)> Play;  // returns how many counts woke the helper
        int Woke;
        int Handed;  // ends taken to be handed on
        uint64_t EndedAt;
    } cases[] = {
        {"the count reaches the end", [](MusicClock& c) {
             c.NewPlay(3000);
             return c.CountMixed(1024) + c.CountMixed(1024) + c.CountMixed(1024);
         }, 1, 1, 3072},
        {"buffers past the end wake nobody again", [](MusicClock& c) {
             c.NewPlay(1024);
             return c.CountMixed(1024) + c.CountMixed(1024) + c.CountMixed(1024);
         }, 1, 1, 1024},
        {"the synthesiser goes quiet before the counted end", [](MusicClock& c) {
             c.NewPlay(1'000'000);
             const int woke = c.CountMixed(1024);
             c.SynthesiserEnded();
             return woke + c.CountMixed(1'000'000);
         }, 0, 1, 1024},
        {"the voices die out after the counted end", [](MusicClock& c) {
             c.NewPlay(2048);
             const int woke = c.CountMixed(1024) + c.CountMixed(1024);
             c.SynthesiserEnded();
             return woke;
         }, 1, 1, 2048},
        {"the play was halted before its end was handed on", [](MusicClock& c) {
             c.NewPlay(1024);
             const int woke = c.CountMixed(1024);
             c.ForgetEnd();
             return woke;
         }, 1, 0, 1024},
        {"a new play began before the end of the last was handed on", [](MusicClock& c) {
             c.NewPlay(1024);
             const int woke = c.CountMixed(1024);
             c.NewPlay(4096);
             return woke + c.CountMixed(1024);
         }, 1, 0, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MusicClock clock;
        int handlerRuns = 0;
        clock.SetEndHandler([&] { ++handlerRuns; });
        EXPECT_EQ(c.Play(clock), c.Woke);
        int handed = 0;
        while (clock.EndPending()) {
            if (clock.TakeEnd()) {
                ++handed;
                clock.HandOnEnd();
            }
        }
        EXPECT_EQ(handed, c.Handed);
        EXPECT_EQ(handlerRuns, c.Handed);
        EXPECT_EQ(clock.EndedAtSamples(), c.EndedAt);
    }
}

}  // namespace
}  // namespace zarn
