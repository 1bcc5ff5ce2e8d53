#pragma once
// Drawing the field: every cell is one tile of the sheet, copied at once into the
// canvas and scaled to CellSize. Nothing is kept between calls: the record, CellSize
// and the sheet are all a redraw needs.
#include <cstdint>

#include "game/field_record.h"
#include "session/session.h"
#include "platform/canvas.h"

namespace zarn {

// Cells are addressed as on the board: col -1..4, row -1..Rows; the wall sits around
// them and the next area is col 4, rows Rows - 2 and Rows - 1. A cell is CellSize
// square, and col -1, row -1 is the top-left corner of the field.
// Without a sheet, or for an index that names no tile (Marked, or anything outside
// 0..11), the cell is filled with a neutral grey so that nothing stale stays on show.
void DrawCell(Canvas& canvas, const FieldLook& look, int32_t col, int32_t row, int32_t tile);
// The wall: the row above and below the board, the columns beside it up to the next area.
void DrawWall(Canvas& canvas, const FieldLook& look, const FieldRecord& record);
// A Marked cell (a repaint during a blink) shows its Snapshot code.
void DrawBoard(Canvas& canvas, const FieldLook& look, const FieldRecord& record);
void DrawNextArea(Canvas& canvas, const FieldLook& look, const FieldRecord& record);
void DrawBottomRow(Canvas& canvas, const FieldLook& look, const FieldRecord& record, int32_t col);
void DrawColumn(Canvas& canvas, const FieldLook& look, const FieldRecord& record, int32_t col);
void DrawBlink(Canvas& canvas, const FieldLook& look, const FieldRecord& record, bool shown);

}  // namespace zarn
