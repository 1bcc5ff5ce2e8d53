#include "sound/effects.h"

#include "platform/data_files.h"
#include "platform/sound_devices.h"
#include "session/effect_table.h"

namespace zarn {

namespace {

constexpr uint32_t EffectFlags = SndAsync | SndNoDefault | SndNoStop;

// May `cue` stop the sound that is playing, given the effect started last?
bool MayCutIn(Cue cue, std::optional<Cue> lastEffect) {
    const uint32_t after = lastEffect ? CutsInAfter(*lastEffect) : CutsInAfterNothing;
    return (EffectOf(cue).CutsIn & after) != 0;
}

}  // namespace

void PlayEffect(WavePlayer& player, const OptionSet& options, const FilePaths& paths, EffectState& effects, Cue cue) {
    if (!IsCue(cue)) return;
    if (!HasFlag(options, WaveUsable) || !HasFlag(options, WaveSound)) return;
    std::string path = ResolveDataFile(paths.WavePath[cue], paths.DataDirectory);
    if (player.Play(path, EffectFlags)) {
        effects.LastEffect = cue;
        return;
    }
    if (!MayCutIn(cue, effects.LastEffect)) return;
    player.Stop();
    player.Play(path, EffectFlags);
    effects.LastEffect = cue;  // even when the file itself did not play
}

}  // namespace zarn
