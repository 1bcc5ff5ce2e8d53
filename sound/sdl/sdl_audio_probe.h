#pragma once
// What tests and benchmarks read of an SdlAudio and hear from it, which the program
// itself never asks: whether the device is open this moment, lost or stalled, how far
// the music's clock has counted, and every mixed buffer.
#include "sound/sdl/sdl_audio.h"

namespace zarn {

class SdlAudioProbe {
public:
    explicit SdlAudioProbe(SdlAudio& audio) : Audio(audio) {}
    SdlAudioProbe(const SdlAudioProbe&) = delete;
    SdlAudioProbe& operator=(const SdlAudioProbe&) = delete;

    // These wait for the start.
    bool IsDeviceOpenNow();  // open now, not closed for idleness
    bool IsDeviceStalled();  // open, but it has stopped asking for sound

    uint64_t OpenCount() const { return Audio.OpenCount(); }
    bool IsDeviceLost() const { return Audio.Device.IsLost(); }  // SDL reported the open device removed
    uint64_t MixedMusicSamples() const { return Audio.Music.MixedSamples(); }  // of the current play
    uint64_t EndedAtSamples() const { return Audio.Music.EndedAtSamples(); }   // where the last end was seen

    // Sees every mixed buffer on SDL's audio thread, across closes and opens, until it
    // is set to null. Must be quick.
    void SetOutputTap(OutputTap::Listener tap) { Audio.Tap.Listen(std::move(tap)); }

private:
    SdlAudio& Audio;
};

}  // namespace zarn
