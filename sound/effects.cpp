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

void PlayEffect(Session& session, int32_t number) {
    WavePlayer* player = session.Os.WavePlayer;
    if (!player || number < 0 || number >= EffectCount) return;
    if (!HasFlag(session.Options, WaveUsable) || !HasFlag(session.Options, WaveSound)) return;
    std::string path = ResolveDataFile(session.Paths.WavePath[number], session.Paths.DataDirectory);
    if (player->Play(path, EffectFlags)) {
        session.Effects.LastEffect = number;
        return;
    }
    if (!MayCutIn(number, session.Effects.LastEffect)) return;
    player->Stop();
    player->Play(path, EffectFlags);
    session.Effects.LastEffect = number;  // even when the file itself did not play
}

}  // namespace zarn
