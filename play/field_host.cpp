// The controller as the engine's host: each service lands on the platform or on the
// drawing and sound operations.
#include "platform/message_boxes.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "play/field_controller.h"
#include "play/score_title.h"
#include "res/texts.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "view/field_drawing.h"

namespace zarn {

namespace {
// The canvas is asked of the window services at each call, so the controller keeps no reference to
// it; WindowServices must be set before the engine draws.
Canvas& FieldCanvasOf(const Services& os) { return os.WindowServices->FieldCanvas(); }
}  // namespace

// False means the platform refused the timer, and AskTimerRetry then puts the question to the
// player. The number armed here is the one that comes back through Timer().
bool FieldController::ArmPlatformTimer(GameTimer timer, uint32_t periodMs) {
    return TheSession.Os.Timers->Arm(TimerNumber(timer), periodMs);
}

void FieldController::CancelPlatformTimer(GameTimer timer) { TheSession.Os.Timers->Cancel(TimerNumber(timer)); }

// Only Retry gives true; whatever else the box returns counts as giving up. A start given up this
// way still leaves Begin as the record's active timer, so keys and clicks are ignored until a new
// start.
bool FieldController::AskTimerRetry() {
    return TheSession.Os.MessageBoxes->Show(Owner::Field, texts::field::NoTimer, TheSession.Options.BaseTitle,
                               MbRetryCancel | MbIconExclamation) == IdRetry;
}

// The zarn:: is needed in these forwarders: inside the class the bare name finds the member, which
// hides the free drawing function.
void FieldController::DrawBoard() { zarn::DrawBoard(FieldCanvasOf(TheSession.Os), TheSession.Look, TheRecord); }
void FieldController::DrawNextArea() { zarn::DrawNextArea(FieldCanvasOf(TheSession.Os), TheSession.Look, TheRecord); }
void FieldController::DrawBottomRow(int32_t column) { zarn::DrawBottomRow(FieldCanvasOf(TheSession.Os), TheSession.Look, TheRecord, column); }
void FieldController::DrawColumn(int32_t column) { zarn::DrawColumn(FieldCanvasOf(TheSession.Os), TheSession.Look, TheRecord, column); }
void FieldController::DrawBlink(bool shown) { zarn::DrawBlink(FieldCanvasOf(TheSession.Os), TheSession.Look, TheRecord, shown); }
// No record is passed here: the cell shows the tile the engine names, whatever the board holds.
void FieldController::DrawCell(int32_t column, int32_t row, int32_t tile) {
    zarn::DrawCell(FieldCanvasOf(TheSession.Os), TheSession.Look, column, row, tile);
}

void FieldController::UpdateScoreTitle() { zarn::UpdateScoreTitle(*TheSession.Os.WindowServices, TheSession.Game, TheRecord); }
void FieldController::RestoreBaseTitle() { TheSession.Os.WindowServices->SetFrameTitle(TheSession.Options.BaseTitle); }

void FieldController::PlayEffect(Cue cue) {
    zarn::PlayEffect(*TheSession.Os.WavePlayer, TheSession.Options, TheSession.Paths, TheSession.Effects, cue);
}
// The start is handed the options, the stop only the device and the music state.
void FieldController::StartMusic() { zarn::StartMusic(*TheSession.Os.MusicDevice, TheSession.Options, TheSession.Music); }
void FieldController::StopMusic() { zarn::StopMusic(*TheSession.Os.MusicDevice, TheSession.Music); }

// Read from the session's options at each call, not from a copy in the record.
bool FieldController::WhiteBlockOn() const { return HasFlag(TheSession.Options, WhiteBlock); }

}  // namespace zarn
