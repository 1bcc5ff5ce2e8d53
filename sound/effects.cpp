#include "sound/effects.h"

#include "platform/data_files.h"
#include "platform/sound_devices.h"

namespace zarn {

namespace {

constexpr uint32_t EffectFlags = SndAsync | SndNoDefault | SndNoStop;

// May effect n stop the sound that is playing, given the effect started last?
// Columns: LastEffect -1 (none), 0 start, 1 slide, 2 erase, 3 over.
constexpr bool CutsIn[4][5] = {
    /* start */ {true, true, true, true, true},
    /* slide */ {false, false, true, false, false},
    /* erase */ {true, false, true, true, false},
    /* over  */ {true, true, true, true, true},
};

bool MayCutIn(int32_t number, int32_t lastEffect) {
    if (lastEffect < -1 || lastEffect > 3) lastEffect = -1;
    return CutsIn[number][lastEffect + 1];
}

}  // namespace

void PlayEffect(App& app, int32_t number) {
    WavePlayer* player = app.Os.WavePlayer;
    if (!player || number < 0 || number > 3) return;
    if (!HasFlag(app, WaveUsable) || !HasFlag(app, WaveSound)) return;
    std::string path = ResolveDataFile(app.WavePath[number], app.DataDirectory);
    if (player->Play(path, EffectFlags)) {
        app.LastEffect = number;
        return;
    }
    if (!MayCutIn(number, app.LastEffect)) return;
    player->Stop();
    player->Play(path, EffectFlags);
    app.LastEffect = number;  // even when the file itself did not play
}

}  // namespace zarn
