#include "app/layout.h"

#include "platform/menus.h"
#include "platform/system_info.h"
#include "platform/windows.h"
#include "res/command_ids.h"

namespace zarn {
namespace {

// Only the height counts: the frame's borders and the width are not looked at. An
// equal height does not fit. The sum is taken in 64 bits so that no stored value can
// overflow it; a cell that fits is smaller than the screen, so the sizes made from it
// stay small too.
bool ExpandedViewFits(App& app) {
    int64_t caption = app.Os.System->CaptionHeight();
    int64_t screen = app.Os.System->ScreenHeight();
    if (app.ExpandSize < MinExpandSize) return false;
    int64_t height = int64_t{app.Game.RowCount + 2} * app.ExpandSize + caption + app.MenuBarHeight;
    return height < screen;
}

// The outer size follows from the client size measured now; if the non-client part
// changes height with the move (a menu bar that wraps), the result is off by that much
// until the correction runs.
void FitFrameToField(App& app) {
    WindowServices& window = *app.Os.Window;
    Rect client = window.FrameClientRect();
    Rect outer = window.FrameRect();
    window.MoveFrame({app.PositionX, app.PositionY,
                      outer.Width + 6 * app.CellSize - client.Width,
                      outer.Height + (app.Game.RowCount + 2) * app.CellSize - client.Height});
}

}  // namespace

void LayoutFrame(App& app) {
    bool fits = ExpandedViewFits(app);
    if (fits) {
        app.Flags |= ExpandFits;
    } else {
        app.Flags &= ~ExpandFits;
    }
    app.Os.Menu->EnableItem(MenuId::Bar, CmdExpand, fits);
    app.Os.Menu->EnableItem(MenuId::Popup, CmdExpand, fits);

    app.CellSize = HasFlag(app, Expand) && HasFlag(app, ExpandFits) ? app.ExpandSize : NormalCellSize;
    FitFrameToField(app);
    app.Os.Window->SetFrameTitle(app.BaseTitle);
    app.Flags |= LayoutPending;
}

void CorrectFrame(App& app) {
    FitFrameToField(app);
    app.Flags &= ~LayoutPending;
}

void ApplyTopMost(App& app) { app.Os.Window->SetFrameTopMost(HasFlag(app, TopMost)); }

}  // namespace zarn
