#pragma once
// The frame window: create sequence, position, size, music suspension, close,
// key forwarding, commands and the music completion notice.
#include <cstdint>
#include <memory>
#include <optional>

#include "state/app.h"
#include "view/field_window.h"

namespace zarn {

enum class SizeType { Restored, Minimised };

struct Frame {
    explicit Frame(App& app) : TheApp(app) {}
    App& TheApp;
    std::unique_ptr<FieldWindow> Field;  // made by the create sequence
    bool Destroyed = false;              // the destroy handler has run
    bool SoundOpened = false;            // the sound probes have run
    // Takes the place of the clock reading the block stream is seeded from, so that a
    // player can reproduce a game.
    std::optional<uint32_t> SeedOverride;
};

// Shows the frame's sound items greyed: the sound devices are probed afterwards.
void FrameCreate(Frame& frame);
// Probes wave audio, opens the music and probes it, and marks the menus by what can be
// used. Runs once, on a live frame: the platform calls it once the first frame is on
// screen and the sound service is ready, and every input a person makes calls it before
// it is handled, so a menu shows the probes' answer and a game begun that soon is heard.
void FrameOpenSound(Frame& frame);
// Closes the music device, ends the field and asks the platform to end the event loop
// with exit code 0 and to take the windows down.
void FrameDestroy(Frame& frame);
void FrameMove(Frame& frame);
void FrameSize(Frame& frame, SizeType type);
void FrameActivate(Frame& frame, bool active, bool minimised);
void FrameClose(Frame& frame);  // asks the field; destroys the frame when it agrees
void FrameKeyDown(Frame& frame, uint32_t virtualKey, bool autoRepeat);
void FrameChar(Frame& frame, uint32_t character, bool autoRepeat);
bool FrameCommand(Frame& frame, int32_t id);  // false: give the command default handling
void FrameMenuSelect(Frame& frame, bool menuClosed);
void FrameMusicNotify(Frame& frame, uint32_t code);

}  // namespace zarn
