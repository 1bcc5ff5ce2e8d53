// The controller as the engine's host: each service lands on the platform or on the
// drawing, sound and high-score operations.
#include "dialogs/high_score_dialog.h"
#include "platform/dialogs.h"
#include "platform/message_boxes.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "play/field_controller.h"
#include "play/score_title.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "store/high_scores.h"
#include "view/field_drawing.h"

namespace zarn {

namespace {
Canvas& FieldCanvasOf(App& app) { return app.Os.WindowServices->FieldCanvas(); }
}  // namespace

bool FieldController::ArmPlatformTimer(uint32_t id, uint32_t periodMs) { return TheApp.Os.Timers->Arm(id, periodMs); }

void FieldController::CancelPlatformTimer(uint32_t id) { TheApp.Os.Timers->Cancel(id); }

bool FieldController::AskTimerRetry() {
    return TheApp.Os.MessageBoxes->Show(Owner::Field, "タイマーを使用できません", TheApp.BaseTitle,
                               MbRetryCancel | MbIconExclamation) == IdRetry;
}

void FieldController::DrawBoard() { zarn::DrawBoard(TheApp, FieldCanvasOf(TheApp), *Record); }
void FieldController::DrawNextArea() { zarn::DrawNextArea(TheApp, FieldCanvasOf(TheApp), *Record); }
void FieldController::DrawBottomRow(int32_t column) { zarn::DrawBottomRow(TheApp, FieldCanvasOf(TheApp), *Record, column); }
void FieldController::DrawColumn(int32_t column) { zarn::DrawColumn(TheApp, FieldCanvasOf(TheApp), *Record, column); }
void FieldController::DrawBlink(bool shown) { zarn::DrawBlink(TheApp, FieldCanvasOf(TheApp), *Record, shown); }
void FieldController::DrawCell(int32_t column, int32_t row, int32_t tile) {
    zarn::DrawCell(TheApp, FieldCanvasOf(TheApp), column, row, tile);
}

void FieldController::UpdateScoreTitle() { zarn::UpdateScoreTitle(TheApp, *Record); }
void FieldController::RestoreBaseTitle() { TheApp.Os.WindowServices->SetFrameTitle(TheApp.BaseTitle); }

void FieldController::PlayEffect(int32_t effect) { zarn::PlayEffect(TheApp, effect); }
void FieldController::StartMusic() { zarn::StartMusic(TheApp); }
void FieldController::StopMusic() { zarn::StopMusic(TheApp); }

bool FieldController::WhiteBlockOn() const { return HasFlag(TheApp, WhiteBlock); }

// The dialog shows the star on the place the insertion found and the score kept here.
void FieldController::GameEnded(int32_t level, int32_t score) {
    InsertHighScore(TheApp, level, score);
    TheApp.LastScore = static_cast<uint32_t>(score);
    ShowHighScoreDialog(TheApp, Owner::Field);
}

}  // namespace zarn
