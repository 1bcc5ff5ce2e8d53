#include "app/frame_events.h"

#include <optional>

#include "res/command_ids.h"

namespace zarn {

namespace {

// The inputs that can open a menu or begin a game wait for the sound probes, so that
// no menu opens before its sound items show their answer and no cue of a game begun at
// once is lost. The field lives from a creation that found a pattern until the frame
// is destroyed; outside that, a field event finds nothing to touch.
FieldController* LiveFieldForInput(Frame& frame) {
    frame.OpenSound();
    return frame.Field();
}

}  // namespace

FrameEventRoutes RoutesInto(Frame& frame) {
    FrameEventRoutes routes;
    routes.Frame.OnMove = [&frame] { frame.Placement().Move(); };
    routes.Frame.OnSize = [&frame](bool minimised) { frame.Size(minimised ? SizeType::Minimised : SizeType::Restored); };
    routes.Frame.OnActivate = [&frame](bool active, bool minimised) { frame.Music().Activate(active, minimised); };
    routes.Frame.OnClose = [&frame] { frame.Close(); };
    routes.Frame.OnKeyDown = [&frame](uint32_t key, bool repeat) {
        frame.OpenSound();
        frame.KeyDown(key, repeat);
    };
    routes.Frame.OnChar = [&frame](uint32_t character, bool repeat) {
        frame.OpenSound();
        frame.Char(character, repeat);
    };
    // A number that is no command does nothing.
    routes.Menus.OnCommand = [&frame](int32_t id) {
        frame.OpenSound();
        if (const std::optional<Command> command = CommandOf(id)) frame.HandleCommand(*command);
    };
    routes.Menus.OnMenuSelect = [&frame](bool closed) {
        frame.OpenSound();
        frame.Music().MenuSelect(closed);
    };
    routes.OnMusicNotify = [&frame](uint32_t code) { frame.Music().Notify(code); };
    routes.Timers.OnFrame = [&frame](uint32_t id) { frame.Placement().Expired(FrameTimer{id}); };
    routes.Timers.OnField = [&frame](uint32_t id) {
        if (FieldController* field = frame.Field()) field->Timer(id);
    };
    routes.Field.OnPaint = [&frame](Canvas& canvas) {
        if (FieldController* field = frame.Field()) field->Paint(canvas);
    };
    routes.Field.OnLeftButtonDown = [&frame](int32_t x, int32_t y) {
        if (FieldController* field = LiveFieldForInput(frame)) field->LeftButtonDown(x, y);
    };
    routes.Field.OnRightButtonUp = [&frame](int32_t x, int32_t y) {
        if (FieldController* field = frame.Field()) field->RightButtonUp(x, y);
    };
    routes.Field.OnDropFiles = [&frame](const std::vector<std::string>& paths) {
        if (FieldController* field = frame.Field()) field->DropFiles(paths);
    };
    return routes;
}

}  // namespace zarn
