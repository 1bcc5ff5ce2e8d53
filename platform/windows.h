#pragma once
// The program's two windows as the core sees them: the frame (caption, menu bar,
// client area) and the field, its only child.
#include <cstdint>
#include <string_view>

#include "platform/canvas.h"
#include "platform/geometry.h"

namespace zarn {

class WindowServices {
public:
    virtual ~WindowServices() = default;
    virtual void SetFrameTitle(std::string_view title) = 0;
    // The frame's outer rectangle in screen coordinates, and its client area (below the menu bar).
    virtual Rect FrameRect() = 0;
    virtual Rect FrameClientRect() = 0;
    // Moves and sizes the frame's outer rectangle, repainting. May call back into the
    // frame's move and size handlers before it returns, as the platform would.
    virtual void MoveFrame(Rect outer) = 0;
    virtual void MoveField(Rect inClient) = 0;
    virtual bool FrameMinimised() = 0;
    // False where the desktop places windows itself and tells no client where they are
    // (native Wayland): what the frame then reads as its position is not worth keeping.
    virtual bool FramePositionKnown() = 0;
    virtual void SetFrameTopMost(bool topMost) = 0;
    // Asks for the whole field to be repainted through its paint handler.
    virtual void InvalidateField() = 0;
    virtual Point FieldToScreen(Point client) = 0;

    // Makes the field window, the frame's only child, at a place in the client area.
    virtual void CreateFieldWindow(Rect inClient) = 0;
    // Where the field's drawing goes, at once; valid from CreateFieldWindow on.
    virtual Canvas& FieldCanvas() = 0;
    // Destroys the frame and with it the field (their destroy handlers run).
    virtual void DestroyFrame() = 0;
    // Ends the program's event loop with an exit code, once the current event is done.
    virtual void PostQuit(int32_t exitCode) = 0;
};

}  // namespace zarn
