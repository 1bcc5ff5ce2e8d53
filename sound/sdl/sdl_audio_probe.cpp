/*
 * Blocks until the helper's start has run, then passes on the device's own answer.
 */
#include "sound/sdl/sdl_audio_probe.h"

namespace zarn {

bool SdlAudioProbe::IsDeviceOpenNow() {
    Audio.Helper.WaitStarted();
    return Audio.Device.IsOpenNow();
}

bool SdlAudioProbe::IsDeviceStalled() {
    Audio.Helper.WaitStarted();
    return Audio.Device.IsStalled();
}

}  // namespace zarn
