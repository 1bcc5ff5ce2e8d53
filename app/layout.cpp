#include "app/layout.h"

#include <algorithm>
#include <vector>

#include "platform/system_info.h"
#include "platform/windows.h"

namespace zarn {
namespace {

// Only the height counts: the frame's borders and the width are not looked at. An
// equal height does not fit. The sum is taken in 64 bits so that no stored value can
// overflow it; a cell that fits is smaller than the screen, so the sizes made from it
// stay small too.
bool ExpandedViewFits(SystemInfo& system, const OptionSet& options, const GameSettings& game, const FramePlace& place) {
    int64_t caption = system.CaptionHeight();
    int64_t screen = system.ScreenHeight();
    if (options.ExpandSize < MinExpandSize) return false;
    int64_t height = int64_t{game.RowCount + 2} * options.ExpandSize + caption + place.MenuBarHeight;
    return height < screen;
}

// One edge of the frame against the work area: kept when the frame lies within, else
// moved in by the least distance. A frame longer than the area keeps its start on it,
// so the caption and the menu bar stay within reach.
int32_t KeptWithin(int32_t at, int32_t length, int32_t areaStart, int32_t areaLength) {
    const int64_t start = at, end = int64_t{at} + length;
    const int64_t areaEnd = int64_t{areaStart} + areaLength;
    if (start >= areaStart && end <= areaEnd) return at;
    if (length >= areaLength) return areaStart;
    return static_cast<int32_t>(std::clamp<int64_t>(start, areaStart, areaEnd - length));
}

// A rectangle by its edges, in 64 bits: a stored position may lie anywhere in the
// 32-bit range, and its far edge beyond it.
struct Edges {
    int64_t Left, Top, Right, Bottom;
};

// Whether every pixel of `frame` lies on some screen. Each screen cuts what it covers
// out of the pieces still uncovered; a piece left at the end is off every screen. A
// frame across two screens side by side is on them, one reaching below the shorter
// screen is not.
bool WhollyOnScreens(Rect frame, const std::vector<Rect>& screens) {
    std::vector<Edges> open{{frame.X, frame.Y, int64_t{frame.X} + frame.Width, int64_t{frame.Y} + frame.Height}};
    for (const Rect& screen : screens) {
        const Edges s{screen.X, screen.Y, int64_t{screen.X} + screen.Width, int64_t{screen.Y} + screen.Height};
        std::vector<Edges> left;
        for (const Edges& p : open) {
            if (s.Left >= p.Right || s.Right <= p.Left || s.Top >= p.Bottom || s.Bottom <= p.Top) {
                left.push_back(p);
                continue;
            }
            // What lies above, below, left and right of the screen within the piece.
            if (p.Top < s.Top) left.push_back({p.Left, p.Top, p.Right, s.Top});
            if (s.Bottom < p.Bottom) left.push_back({p.Left, s.Bottom, p.Right, p.Bottom});
            const int64_t top = std::max(p.Top, s.Top), bottom = std::min(p.Bottom, s.Bottom);
            if (p.Left < s.Left) left.push_back({p.Left, top, s.Left, bottom});
            if (s.Right < p.Right) left.push_back({s.Right, top, p.Right, bottom});
        }
        open = std::move(left);
    }
    return open.empty();
}

// The frame stays where the player left it as long as all of it is on a screen, a panel
// over part of it included: the player may have put it there on purpose. Only a frame
// that would be partly off every screen (a stored place on a monitor that is gone, an
// edited file, or a bigger field growing past the bottom) is moved, by the least
// distance that puts it on the work area, clear of the panels.
Rect OnScreen(SystemInfo& system, Rect frame) {
    const std::vector<Rect> screens = system.Screens();
    if (screens.empty() || WhollyOnScreens(frame, screens)) return frame;
    const Rect area = system.WorkArea(frame);
    if (area.Width <= 0 || area.Height <= 0) return frame;
    frame.X = KeptWithin(frame.X, frame.Width, area.X, area.Width);
    frame.Y = KeptWithin(frame.Y, frame.Height, area.Y, area.Height);
    return frame;
}

// The outer size follows from the client size measured now; if the non-client part
// changes height with the move (a menu bar that wraps), the result is off by that much
// until the correction runs. The move reaches the frame's move handler, which stores a
// position that had to change to keep the frame on the screen.
void FitFrameToField(WindowServices& window, SystemInfo& system, const FramePlace& place, Rect field) {
    const Rect client = window.FrameClientRect();
    const Rect outer = window.FrameRect();
    window.MoveFrame(OnScreen(system, {place.PositionX, place.PositionY, outer.Width + field.Width - client.Width,
                                       outer.Height + field.Height - client.Height}));
}

}  // namespace

Rect FieldPlace(const FieldLook& look, const GameSettings& game) { return {0, 0, 6 * look.CellSize, (game.RowCount + 2) * look.CellSize}; }

void LayoutFrame(Session& session) {
    bool fits = ExpandedViewFits(*session.Os.SystemInfo, session.Options, session.Game, session.Place);
    if (fits) {
        session.Options.Flags |= ExpandFits;
    } else {
        session.Options.Flags &= ~ExpandFits;
    }

    session.Look.CellSize = HasFlag(session.Options, Expand) && HasFlag(session.Options, ExpandFits) ? session.Options.ExpandSize : NormalCellSize;
    FitFrameToField(*session.Os.WindowServices, *session.Os.SystemInfo, session.Place, FieldPlace(session.Look, session.Game));
    session.Os.WindowServices->SetFrameTitle(session.Options.BaseTitle);
    session.Options.Flags |= LayoutPending;
}

void CorrectFrame(WindowServices& window, SystemInfo& system, OptionSet& options, const FramePlace& place, Rect field) {
    FitFrameToField(window, system, place, field);
    options.Flags &= ~LayoutPending;
}

void ApplyTopMost(WindowServices& window, const OptionSet& options) { window.SetFrameTopMost(HasFlag(options, TopMost)); }

}  // namespace zarn
