#include "app/frame_events.h"

namespace zarn {

namespace {

// Each field handler does nothing on a field that is not created or already destroyed;
// only a frame that never made its field is left to this.
FieldWindow* LiveField(Frame& frame) { return frame.Field.get(); }

}  // namespace

FrameEventRoutes RoutesInto(Frame& frame) {
    FrameEventRoutes routes;
    routes.Frame.OnMove = [&frame] { FrameMove(frame); };
    routes.Frame.OnSize = [&frame](bool minimised) {
        FrameSize(frame, minimised ? SizeType::Minimised : SizeType::Restored);
    };
    routes.Frame.OnActivate = [&frame](bool active, bool minimised) { FrameActivate(frame, active, minimised); };
    routes.Frame.OnClose = [&frame] { FrameClose(frame); };
    routes.Frame.OnKeyDown = [&frame](uint32_t key, bool repeat) { FrameKeyDown(frame, key, repeat); };
    routes.Frame.OnChar = [&frame](uint32_t character, bool repeat) { FrameChar(frame, character, repeat); };
    routes.Menus.OnCommand = [&frame](int32_t id) { FrameCommand(frame, id); };
    routes.Menus.OnMenuSelect = [&frame](bool closed) { FrameMenuSelect(frame, closed); };
    routes.OnMusicNotify = [&frame](uint32_t code) { FrameMusicNotify(frame, code); };
    routes.OnTimer = [&frame](uint32_t id) {
        if (id == TimerStorePosition) {
            FrameTimer(frame, id);
        } else if (FieldWindow* field = LiveField(frame)) {
            FieldTimer(*field, id);
        }
    };
    routes.Field.OnPaint = [&frame](Canvas& canvas) {
        if (FieldWindow* field = LiveField(frame)) FieldPaint(*field, canvas);
    };
    routes.Field.OnLeftButtonDown = [&frame](uint16_t x, uint16_t y) {
        if (FieldWindow* field = LiveField(frame)) FieldLeftButtonDown(*field, x, y);
    };
    routes.Field.OnRightButtonUp = [&frame](int32_t x, int32_t y) {
        if (FieldWindow* field = LiveField(frame)) FieldRightButtonUp(*field, x, y);
    };
    routes.Field.OnDropFiles = [&frame](const std::vector<std::string>& paths) {
        if (FieldWindow* field = LiveField(frame)) FieldDropFiles(*field, paths);
    };
    return routes;
}

}  // namespace zarn
