/*
 * Paints the field from a FieldRecord, cell by cell. Every function ends in DrawCell, which scales
 * one tile of the sheet, or a grey pixel, into the cell's square. DrawWall and DrawBoard together
 * cover the whole field; the others repaint the part a change touched. The record is only read, so
 * it must be up to date before a call.
 */
#include "view/field_drawing.h"

#include <algorithm>

#include "view/tile_sheet.h"

namespace zarn {

namespace {

const Bitmap& NeutralTile() {
    static const Bitmap tile{1, 1, {0xFF404040}};
    return tile;
}

// The record's rows, kept inside the board whatever the record says.
int32_t RowsOf(const FieldRecord& record) { return std::clamp<int32_t>(record.Rows, 2, MaxRows); }

// A Marked cell has no tile of its own; outside a blink step it shows what it was.
int32_t ShownTile(const FieldRecord& record, int32_t col, int32_t row) {
    // The board is indexed column first.
    int32_t code = record.Board[col][row];
    return code == CellMarked ? record.Snapshot[col][row] : code;
}

void DrawBoardCell(Canvas& canvas, const FieldLook& look, const FieldRecord& record, int32_t col, int32_t row) {
    DrawCell(canvas, look, col, row, ShownTile(record, col, row));
}

// Col -1 and row -1 are the wall's, so the board's first cell sits one cell in.
Rect CellRect(const FieldLook& look, int32_t col, int32_t row) {
    // With CellSize 32, column 0 and row 0 start at (32, 32), and column -1 at x = 0.
    return {(col + 1) * look.CellSize, (row + 1) * look.CellSize, look.CellSize, look.CellSize};
}

}  // namespace

void DrawCell(Canvas& canvas, const FieldLook& look, int32_t col, int32_t row, int32_t tile) {
    Rect to = CellRect(look, col, row);
    if (look.TileSheet && tile >= 0 && tile < TileCount) {
        const Bitmap& sheet = *look.TileSheet;
        // Tiles lie side by side, a sheet height apart: in a 384 by 32 sheet of 12 tiles, tile 3
        // starts at x = 96 and is 32 wide.
        Rect from{tile * sheet.Height, 0, sheet.Width / TileCount, sheet.Height};
        // In a sheet of other proportions a tile can have no width or run past the right edge; the
        // cell then turns grey.
        if (from.Width > 0 && from.Height > 0 && from.X + from.Width <= sheet.Width) {
            canvas.CopyScaled(sheet, from, to);
            return;
        }
    }
    canvas.CopyScaled(NeutralTile(), {0, 0, 1, 1}, to);
}

void DrawWall(Canvas& canvas, const FieldLook& look, const FieldRecord& record) {
    const int32_t rows = RowsOf(record);
    for (int32_t col = -1; col <= 4; ++col) {
        DrawCell(canvas, look, col, -1, TileWall);
        DrawCell(canvas, look, col, rows, TileWall);
    }
    // Stops above the last two rows, where column 4 belongs to DrawNextArea. With 10 rows this
    // covers 0 to 7, and the left side's 8 and 9 follow below. With 2 rows the loop does nothing.
    for (int32_t row = 0; row <= rows - 3; ++row) {
        DrawCell(canvas, look, -1, row, TileWall);
        DrawCell(canvas, look, 4, row, TileWall);
    }
    DrawCell(canvas, look, -1, rows - 2, TileWall);
    DrawCell(canvas, look, -1, rows - 1, TileWall);
}

void DrawBoard(Canvas& canvas, const FieldLook& look, const FieldRecord& record) {
    const int32_t rows = RowsOf(record);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < ColumnCount; ++col) DrawBoardCell(canvas, look, record, col, row);
    }
    DrawNextArea(canvas, look, record);
}

void DrawNextArea(Canvas& canvas, const FieldLook& look, const FieldRecord& record) {
    const int32_t rows = RowsOf(record);
    // While idle, the start tile is in the bottom row with wall above it. Otherwise it moves up
    // one row to make room for the next block.
    if (record.NextBlock == NextIdle) {
        DrawCell(canvas, look, 4, rows - 2, TileWall);
        DrawCell(canvas, look, 4, rows - 1, TileStart);
    } else {
        DrawCell(canvas, look, 4, rows - 2, TileStart);
        DrawCell(canvas, look, 4, rows - 1, record.NextBlock);
    }
}

void DrawBottomRow(Canvas& canvas, const FieldLook& look, const FieldRecord& record, int32_t col) {
    const int32_t rows = RowsOf(record);
    // Repaints from col to the right; a negative col means the whole row, and one past the last
    // column leaves just the next area.
    for (int32_t c = std::max(col, 0); c < ColumnCount; ++c) DrawBoardCell(canvas, look, record, c, rows - 1);
    DrawNextArea(canvas, look, record);
}

void DrawColumn(Canvas& canvas, const FieldLook& look, const FieldRecord& record, int32_t col) {
    // RowsOf limits the rows but not the column, so a column outside the board must be stopped
    // here.
    if (col < 0 || col >= ColumnCount) return;
    const int32_t rows = RowsOf(record);
    for (int32_t row = 0; row < rows; ++row) DrawBoardCell(canvas, look, record, col, row);
}

void DrawBlink(Canvas& canvas, const FieldLook& look, const FieldRecord& record, bool shown) {
    const int32_t rows = RowsOf(record);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < ColumnCount; ++col) {
            // Touches Marked cells alone and leaves the board as it is, so the blink works while
            // the marks and their Snapshot codes are still in the record.
            if (record.Board[col][row] != CellMarked) continue;
            DrawCell(canvas, look, col, row, shown ? record.Snapshot[col][row] : CellEmpty);
        }
    }
}

}  // namespace zarn
