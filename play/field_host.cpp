// The controller as the engine's host: each service lands on the platform or on the
// drawing, sound and high-score operations.
#include "dialogs/high_score_dialog.h"
#include "platform/dialogs.h"
#include "platform/message_boxes.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "play/field_controller.h"
#include "play/score_title.h"
#include "res/texts.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "store/high_scores.h"
#include "view/field_drawing.h"

namespace zarn {

namespace {
Canvas& FieldCanvasOf(const Services& os) { return os.WindowServices->FieldCanvas(); }
}  // namespace

bool FieldController::ArmPlatformTimer(uint32_t id, uint32_t periodMs) { return TheSession.Os.Timers->Arm(id, periodMs); }

void FieldController::CancelPlatformTimer(uint32_t id) { TheSession.Os.Timers->Cancel(id); }

bool FieldController::AskTimerRetry() {
    return TheSession.Os.MessageBoxes->Show(Owner::Field, texts::field::NoTimer, TheSession.Options.BaseTitle,
                               MbRetryCancel | MbIconExclamation) == IdRetry;
}

void FieldController::DrawBoard() { zarn::DrawBoard(FieldCanvasOf(TheSession.Os), TheSession.Look, *Record); }
void FieldController::DrawNextArea() { zarn::DrawNextArea(FieldCanvasOf(TheSession.Os), TheSession.Look, *Record); }
void FieldController::DrawBottomRow(int32_t column) { zarn::DrawBottomRow(FieldCanvasOf(TheSession.Os), TheSession.Look, *Record, column); }
void FieldController::DrawColumn(int32_t column) { zarn::DrawColumn(FieldCanvasOf(TheSession.Os), TheSession.Look, *Record, column); }
void FieldController::DrawBlink(bool shown) { zarn::DrawBlink(FieldCanvasOf(TheSession.Os), TheSession.Look, *Record, shown); }
void FieldController::DrawCell(int32_t column, int32_t row, int32_t tile) {
    zarn::DrawCell(FieldCanvasOf(TheSession.Os), TheSession.Look, column, row, tile);
}

void FieldController::UpdateScoreTitle() { zarn::UpdateScoreTitle(*TheSession.Os.WindowServices, TheSession.Game, *Record); }
void FieldController::RestoreBaseTitle() { TheSession.Os.WindowServices->SetFrameTitle(TheSession.Options.BaseTitle); }

void FieldController::PlayEffect(Cue cue) {
    zarn::PlayEffect(*TheSession.Os.WavePlayer, TheSession.Options, TheSession.Paths, TheSession.Effects, cue);
}
void FieldController::StartMusic() { zarn::StartMusic(*TheSession.Os.MusicDevice, TheSession.Options, TheSession.Music); }
void FieldController::StopMusic() { zarn::StopMusic(*TheSession.Os.MusicDevice, TheSession.Music); }

bool FieldController::WhiteBlockOn() const { return HasFlag(TheSession.Options, WhiteBlock); }

// The dialog shows the star on the place the insertion found and the score kept here.
void FieldController::GameEnded(int32_t level, int32_t score) {
    const HighScoreParts table{TheSession.Options, TheSession.Keys, TheSession.Scores};
    InsertHighScore(*TheSession.Os.Registry, table, level, score);
    TheSession.Scores.LastScore = static_cast<uint32_t>(score);
    ShowHighScoreDialog(TheSession.Os, table, TheSession.Game, Owner::Field);
}

}  // namespace zarn
