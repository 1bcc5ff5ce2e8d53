#pragma once
// The frame window: its life (the create sequence, the sound probes, the close and the
// destroy), its size, and the keys and commands it passes on. Its place is kept by
// FramePlacement and its hold on the music by FrameMusic.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/frame_music.h"
#include "app/frame_placement.h"
#include "play/field_controller.h"
#include "res/command_ids.h"
#include "session/session.h"

namespace zarn {

enum class SizeType { Restored, Minimised };

class Frame {
public:
    explicit Frame(Session& session);
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Takes the place of the clock reading the block stream is seeded from, so that a
    // player can reproduce a game. Set before Create.
    void OverrideSeed(std::optional<uint32_t> seed) { SeedOverride = seed; }
    // Shows the frame's sound items greyed: the sound devices are probed afterwards.
    void Create();
    // Probes wave audio, opens the music and probes it, and marks the menus by what can be
    // used. Runs once, on a live frame: the platform calls it once the first frame is on
    // screen and the sound service is ready, and every input a person makes calls it before
    // it is handled, so a menu shows the probes' answer and a game begun that soon is heard.
    void OpenSound();
    void Close();  // asks the field; destroys the frame when it agrees
    // Stores a position not yet stored, closes the music device, ends the field and asks
    // the platform to end the event loop with exit code 0 and to take the windows down.
    void Destroy();
    bool Destroyed() const { return Gone; }

    void Size(SizeType type);
    void KeyDown(uint32_t virtualKey, bool autoRepeat);
    void Char(uint32_t character, bool autoRepeat);
    bool HandleCommand(Command command);  // false: give the command default handling

    FramePlacement& Placement() { return ThePlacement; }
    FrameMusic& Music() { return TheMusic; }
    const FrameMusic& Music() const { return TheMusic; }
    // Made by Create once a pattern could be had, and let go when the frame is destroyed.
    FieldController* Field() const { return TheField.get(); }
    Session& State() const { return TheSession; }  // for the commands, which change most of it

private:
    Session& TheSession;
    FramePlacement ThePlacement;
    FrameMusic TheMusic;
    std::unique_ptr<FieldController> TheField;
    std::optional<uint32_t> SeedOverride;
    bool Gone = false;         // the destroy handler has run
    bool SoundOpened = false;  // the sound probes have run
};

}  // namespace zarn
