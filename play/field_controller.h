#pragma once
// The game's controller: it owns the game record and turns the field's keys, clicks,
// timer expiries, commands and dropped files into engine and tile-sheet calls. One
// handler per event; the desktop layer calls them on the user-interface thread.
#include <cstdint>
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

// A controller lives only while the field has its record and a tile sheet: from a
// creation that found a pattern until the frame lets it go. It is the engine's host
// (what the engine asks for lands on the field's canvas, the frame's caption and the
// sound operations), which is its own business: nobody else calls it as one.
class FieldController final : private GameHost {
public:
    // The record and the tile sheet, with the start-up pattern loop. Null when no
    // pattern could be had: the player has been told so, and the frame is to close.
    static std::unique_ptr<FieldController> Create(Session& session);
    ~FieldController() override;  // cancels the armed timer and lets the tile sheet go
    FieldController(const FieldController&) = delete;
    FieldController& operator=(const FieldController&) = delete;

    void Paint(Canvas& canvas);
    bool QueryEnd();  // the quit question: true lets the program close
    void KeyDown(uint32_t virtualKey, bool autoRepeat);
    void Char(uint32_t character, bool autoRepeat);
    bool HandleCommand(Command command);  // false: not a command of the field
    void Timer(uint32_t timerNumber);  // a platform timer's expiry, a game timer's or none of ours
    // The click's client coordinates count as the unsigned 16-bit words a click carries:
    // -1 is 65535, 65536 is 0.
    void LeftButtonDown(int32_t x, int32_t y);
    void RightButtonUp(int32_t x, int32_t y);
    void DropFiles(const std::vector<std::string>& paths);
    void Clear();  // ends a game without a score: the level or the white blocks changed

    // The game as it stands, for those who watch it (the tests read the board from it).
    const FieldRecord& Record() const { return TheRecord; }

private:
    explicit FieldController(Session& session);
    Engine TheEngine() { return {TheRecord, *this, TheSession.Game}; }
    void ColumnKey(int32_t column, bool autoRepeat);
    // After the step that ended a game has returned: its score into the table, the
    // table shown, the base title back.
    void EnterEndedGame(const EndedGame& game);

    // What the engine asks for (field_host.cpp).
    bool ArmPlatformTimer(GameTimer timer, uint32_t periodMs) override;
    void CancelPlatformTimer(GameTimer timer) override;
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

    Session& TheSession;
    FieldRecord TheRecord;
};

// The column a key chooses, or -1. Letters by key code (Shift makes no difference),
// the semicolon and the plus sign as typed characters.
int32_t ColumnOfKey(uint32_t virtualKey);
int32_t ColumnOfCharacter(uint32_t character);

}  // namespace zarn
