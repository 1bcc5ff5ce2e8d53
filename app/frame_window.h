#pragma once
// The frame window: create sequence, position, size, music suspension, close,
// key forwarding, commands and the music completion notice.
#include <cstdint>
#include <memory>

#include "platform/app.h"

namespace zarn {

struct FieldWindow;

enum class SizeType { Restored, Minimised };

struct Frame {
    App& TheApp;
    std::unique_ptr<FieldWindow> Field;  // made by the create sequence
    bool Destroyed = false;
};

void FrameCreate(Frame& frame);
void FrameDestroy(Frame& frame);
void FrameMove(Frame& frame);
void FrameSize(Frame& frame, SizeType type);
void FrameActivate(Frame& frame, bool active, bool minimised);
void FrameClose(Frame& frame);
void FrameKeyDown(Frame& frame, uint32_t virtualKey, bool autoRepeat);
void FrameChar(Frame& frame, uint32_t character, bool autoRepeat);
bool FrameCommand(Frame& frame, int32_t id);  // false: give the command default handling
void FrameMenuSelect(Frame& frame, bool menuClosed);
void FrameMusicNotify(Frame& frame, uint32_t code);

}  // namespace zarn
