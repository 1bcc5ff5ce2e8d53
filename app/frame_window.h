#pragma once
// The frame window: create sequence, position, size, music suspension, close,
// key forwarding, commands and the music completion notice.
#include <cstdint>
#include <memory>
#include <optional>

#include "session/session.h"
#include "play/field_controller.h"
#include "res/command_ids.h"

namespace zarn {

enum class SizeType { Restored, Minimised };

// The frame's own timer, apart from the field's game timers (1 to 5): it stores the
// window position once the moves have stopped for this long. A drag moves the window
// many times a second, and each write replaces the whole settings file on this thread.
inline constexpr uint32_t TimerStorePosition = 16;
inline constexpr uint32_t StorePositionDelayMs = 300;

struct Frame {
    explicit Frame(Session& session) : TheSession(session) {}
    Session& TheSession;
    // Made by the create sequence once a pattern could be had, and let go when the frame is destroyed.
    std::unique_ptr<FieldController> Field;
    bool Destroyed = false;              // the destroy handler has run
    // The position has moved since it was last stored (or its write failed): stored when
    // TimerStorePosition expires, and at the latest when the frame is destroyed.
    bool PositionUnsaved = false;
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
// Whether the music will be asked for: the frame lives, the music device answered its
// probe and the player has the music on. Only then is the synthesiser worth loading
// ahead of the first piece.
bool FrameMusicWanted(const Frame& frame);
// Stores a position not yet stored, closes the music device, ends the field and asks
// the platform to end the event loop with exit code 0 and to take the windows down.
void FrameDestroy(Frame& frame);
// Takes the frame's new place at once and arms TimerStorePosition to store it.
void FrameMove(Frame& frame);
void FrameTimer(Frame& frame, uint32_t timerId);
// Stores the position now if it moved since it was last stored, and disarms the timer.
void FrameStorePosition(Frame& frame);
void FrameSize(Frame& frame, SizeType type);
void FrameActivate(Frame& frame, bool active, bool minimised);
void FrameClose(Frame& frame);  // asks the field; destroys the frame when it agrees
void FrameKeyDown(Frame& frame, uint32_t virtualKey, bool autoRepeat);
void FrameChar(Frame& frame, uint32_t character, bool autoRepeat);
bool FrameCommand(Frame& frame, Command command);  // false: give the command default handling
void FrameMenuSelect(Frame& frame, bool menuClosed);
void FrameMusicNotify(Frame& frame, uint32_t code);

}  // namespace zarn
