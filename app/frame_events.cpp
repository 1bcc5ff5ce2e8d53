#include "app/frame_events.h"

#include <optional>

#include "res/command_ids.h"

namespace zarn {

namespace {

// The field lives from a creation that found a pattern until the frame is destroyed;
// outside that, a field event finds nothing to touch.
FieldController* LiveField(Frame& frame) { return frame.Field.get(); }

// The inputs that can open a menu or begin a game wait for the sound probes, so that
// no menu opens before its sound items show their answer and no cue of a game begun at
// once is lost.
FieldController* LiveFieldForInput(Frame& frame) {
    FrameOpenSound(frame);
    return LiveField(frame);
}

}  // namespace

FrameEventRoutes RoutesInto(Frame& frame) {
    FrameEventRoutes routes;
    routes.Frame.OnMove = [&frame] { FrameMove(frame); };
    routes.Frame.OnSize = [&frame](bool minimised) {
        FrameSize(frame, minimised ? SizeType::Minimised : SizeType::Restored);
    };
    routes.Frame.OnActivate = [&frame](bool active, bool minimised) { FrameActivate(frame, active, minimised); };
    routes.Frame.OnClose = [&frame] { FrameClose(frame); };
    routes.Frame.OnKeyDown = [&frame](uint32_t key, bool repeat) {
        FrameOpenSound(frame);
        FrameKeyDown(frame, key, repeat);
    };
    routes.Frame.OnChar = [&frame](uint32_t character, bool repeat) {
        FrameOpenSound(frame);
        FrameChar(frame, character, repeat);
    };
    // A number that is no command does nothing.
    routes.Menus.OnCommand = [&frame](int32_t id) {
        FrameOpenSound(frame);
        if (const std::optional<Command> command = CommandOf(id)) FrameCommand(frame, *command);
    };
    routes.Menus.OnMenuSelect = [&frame](bool closed) {
        FrameOpenSound(frame);
        FrameMenuSelect(frame, closed);
    };
    routes.OnMusicNotify = [&frame](uint32_t code) { FrameMusicNotify(frame, code); };
    routes.OnTimer = [&frame](uint32_t id) {
        if (id == TimerStorePosition) {
            FrameTimer(frame, id);
        } else if (FieldController* field = LiveField(frame)) {
            field->Timer(id);
        }
    };
    routes.Field.OnPaint = [&frame](Canvas& canvas) {
        if (FieldController* field = LiveField(frame)) field->Paint(canvas);
    };
    routes.Field.OnLeftButtonDown = [&frame](int32_t x, int32_t y) {
        if (FieldController* field = LiveFieldForInput(frame)) field->LeftButtonDown(x, y);
    };
    routes.Field.OnRightButtonUp = [&frame](int32_t x, int32_t y) {
        if (FieldController* field = LiveField(frame)) field->RightButtonUp(x, y);
    };
    routes.Field.OnDropFiles = [&frame](const std::vector<std::string>& paths) {
        if (FieldController* field = LiveField(frame)) field->DropFiles(paths);
    };
    return routes;
}

}  // namespace zarn
