#pragma once
// The sounds the engine cues. All else about a cue lives in two switches over this enum:
// its row in session/effect_table.h (the stored value, the shipped file, what it may cut
// in on) and its sound in the generator (tools/sounds/effect_sounds.cpp). Neither has a
// default, so a cue that lacks either does not build.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zarn {

enum class Cue : int32_t {
    Start = 0,
    Slide = 1,
    Erase = 2,
    Over = 3,
    Last = Over,  // the last cue: a new one goes after it and takes this name along
};
inline constexpr int32_t CueCount = static_cast<int32_t>(Cue::Last) + 1;

inline constexpr bool IsCue(Cue cue) { return static_cast<int32_t>(cue) >= 0 && static_cast<int32_t>(cue) < CueCount; }

// Every cue in order, for whatever walks them all.
inline constexpr std::array<Cue, CueCount> Cues = [] {
    std::array<Cue, CueCount> all{};
    for (int32_t number = 0; number < CueCount; ++number) all[static_cast<size_t>(number)] = static_cast<Cue>(number);
    return all;
}();

// One T for each cue, reached by the cue and by nothing else.
template <class T>
struct PerCue {
    std::array<T, CueCount> Each{};
    T& operator[](Cue cue) { return Each[static_cast<size_t>(cue)]; }
    const T& operator[](Cue cue) const { return Each[static_cast<size_t>(cue)]; }
};

}  // namespace zarn
