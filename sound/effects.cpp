#include "sound/effects.h"

#include "platform/data_files.h"
#include "platform/sound_devices.h"
#include "session/effect_table.h"

namespace zarn {

namespace {

constexpr uint32_t EffectFlags = SndAsync | SndNoDefault | SndNoStop;

// May effect `number` stop the sound that is playing, given the effect started last?
bool MayCutIn(int32_t number, int32_t lastEffect) {
    const uint32_t after = lastEffect >= 0 && lastEffect < EffectCount ? CutsInAfter(lastEffect) : CutsInAfterNothing;
    return (EffectTable[number].CutsIn & after) != 0;
}

}  // namespace

void PlayEffect(WavePlayer& player, const OptionSet& options, const FilePaths& paths, EffectState& effects,
                int32_t number) {
    if (number < 0 || number >= EffectCount) return;
    if (!HasFlag(options, WaveUsable) || !HasFlag(options, WaveSound)) return;
    std::string path = ResolveDataFile(paths.WavePath[number], paths.DataDirectory);
    if (player.Play(path, EffectFlags)) {
        effects.LastEffect = number;
        return;
    }
    if (!MayCutIn(number, effects.LastEffect)) return;
    player.Stop();
    player.Play(path, EffectFlags);
    effects.LastEffect = number;  // even when the file itself did not play
}

}  // namespace zarn
