#pragma once
// The game's controller: it owns the game record and turns the field's keys, clicks,
// timer expiries, commands and dropped files into engine and tile-sheet calls. One
// handler per event; the desktop layer calls them on the user-interface thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/field_record.h"
#include "game/game_host.h"
#include "res/command_ids.h"
#include "session/session.h"
#include "platform/canvas.h"

namespace zarn {

// The controller is the engine's host: what the engine asks for lands on the field's
// canvas, the frame's caption, the sound operations and the high-score table.
struct FieldController final : GameHost {
    FieldController(Session& session, std::function<void()> closeFrame)
        : TheSession(session), SendCloseToFrame(std::move(closeFrame)) {}

    Session& TheSession;
    std::function<void()> SendCloseToFrame;  // the frame's close request, handled at once
    std::unique_ptr<FieldRecord> Record;     // from creation to destruction, null outside it

    bool ArmPlatformTimer(uint32_t id, uint32_t periodMs) override;
    void CancelPlatformTimer(uint32_t id) override;
    bool AskTimerRetry() override;
    void DrawBoard() override;
    void DrawNextArea() override;
    void DrawBottomRow(int32_t column) override;
    void DrawColumn(int32_t column) override;
    void DrawBlink(bool shown) override;
    void DrawCell(int32_t column, int32_t row, int32_t tile) override;
    void UpdateScoreTitle() override;
    void RestoreBaseTitle() override;
    void PlayEffect(Cue cue) override;
    void StartMusic() override;
    void StopMusic() override;
    bool WhiteBlockOn() const override;
    void GameEnded(int32_t level, int32_t score) override;
};

// What an engine call works on while the field has its record.
inline Engine EngineOf(FieldController& field) { return {*field.Record, field, field.TheSession.Game}; }

// Creation: record, tile sheet (with the start-up pattern dialog loop). Returns false
// when no pattern could be had; the frame has then been asked to close.
bool FieldCreate(FieldController& field);
void FieldDestroy(FieldController& field);
void FieldPaint(FieldController& field, Canvas& canvas);
bool FieldQueryEnd(FieldController& field);  // the quit question: true lets the program close
void FieldKeyDown(FieldController& field, uint32_t virtualKey, bool autoRepeat);
void FieldChar(FieldController& field, uint32_t character, bool autoRepeat);
bool FieldCommand(FieldController& field, Command command);  // false: not a command of the field
void FieldTimer(FieldController& field, uint32_t timerId);
// The click's client coordinates count as the unsigned 16-bit words a click carries:
// -1 is 65535, 65536 is 0.
void FieldLeftButtonDown(FieldController& field, int32_t x, int32_t y);
void FieldRightButtonUp(FieldController& field, int32_t x, int32_t y);
void FieldDropFiles(FieldController& field, const std::vector<std::string>& paths);
void FieldClear(FieldController& field);  // ends a game without a score: the level or the white blocks changed

// The column a key chooses, or -1. Letters by key code (Shift makes no difference),
// the semicolon and the plus sign as typed characters.
int32_t ColumnOfKey(uint32_t virtualKey);
int32_t ColumnOfCharacter(uint32_t character);

}  // namespace zarn
