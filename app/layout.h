#pragma once
// Window sizing: the cell size, the expanded-view item, a frame whose client area holds
// exactly the field, and the always-on-top band.
#include <cstdint>

#include "platform/geometry.h"
#include "session/session.h"

namespace zarn {

// The field's rectangle in the client area at the current cell size and row count:
// the board's columns and rows with a wall cell on every side. The frame is fitted
// around exactly this.
Rect FieldPlace(const FieldLook& look, const GameSettings& game);

// Decides CellSize and ExpandFits (the menus grey the expanded view from it), moves
// the frame to the stored position with its client area fitted to the field (kept
// there while all of it lies on the screens, else moved in as far as needed to lie on
// a work area), puts the base title in the caption and sets LayoutPending.
void LayoutFrame(Session& session);

// The frame correction that the frame's size handler runs while LayoutPending is set:
// measures the frame again, moves it to the stored position with the client area fitted
// to the field, and clears LayoutPending once that move has returned. The size event the
// move raises finds LayoutPending still set and so corrects once more, which changes
// nothing unless the non-client height moved again. `field` is FieldPlace's
// rectangle, the one the size handler fits the field to.
void CorrectFrame(WindowServices& window, SystemInfo& system, OptionSet& options, const FramePlace& place, Rect field);

// Puts the frame into the always-on-top band or takes it out, as TopMost says.
void ApplyTopMost(WindowServices& window, const OptionSet& options);

}  // namespace zarn
