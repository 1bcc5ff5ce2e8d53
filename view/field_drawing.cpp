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
    int32_t code = record.Board[col][row];
    return code == CellMarked ? record.Snapshot[col][row] : code;
}

void DrawBoardCell(const Session& session, Canvas& canvas, const FieldRecord& record, int32_t col, int32_t row) {
    DrawCell(session, canvas, col, row, ShownTile(record, col, row));
}

}  // namespace

Rect CellRect(const Session& session, int32_t col, int32_t row) {
    return {(col + 1) * session.Look.CellSize, (row + 1) * session.Look.CellSize, session.Look.CellSize, session.Look.CellSize};
}

void DrawCell(const Session& session, Canvas& canvas, int32_t col, int32_t row, int32_t tile) {
    Rect to = CellRect(session, col, row);
    if (session.Look.TileSheet && tile >= 0 && tile < TileCount) {
        const Bitmap& sheet = *session.Look.TileSheet;
        Rect from{tile * sheet.Height, 0, sheet.Width / TileCount, sheet.Height};
        if (from.Width > 0 && from.Height > 0 && from.X + from.Width <= sheet.Width) {
            canvas.CopyScaled(sheet, from, to);
            return;
        }
    }
    canvas.CopyScaled(NeutralTile(), {0, 0, 1, 1}, to);
}

void DrawWall(const Session& session, Canvas& canvas, const FieldRecord& record) {
    const int32_t rows = RowsOf(record);
    for (int32_t col = -1; col <= 4; ++col) {
        DrawCell(session, canvas, col, -1, TileWall);
        DrawCell(session, canvas, col, rows, TileWall);
    }
    for (int32_t row = 0; row <= rows - 3; ++row) {
        DrawCell(session, canvas, -1, row, TileWall);
        DrawCell(session, canvas, 4, row, TileWall);
    }
    DrawCell(session, canvas, -1, rows - 2, TileWall);
    DrawCell(session, canvas, -1, rows - 1, TileWall);
}

void DrawBoard(const Session& session, Canvas& canvas, const FieldRecord& record) {
    const int32_t rows = RowsOf(record);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < ColumnCount; ++col) DrawBoardCell(session, canvas, record, col, row);
    }
    DrawNextArea(session, canvas, record);
}

void DrawNextArea(const Session& session, Canvas& canvas, const FieldRecord& record) {
    const int32_t rows = RowsOf(record);
    if (record.NextBlock == NextIdle) {
        DrawCell(session, canvas, 4, rows - 2, TileWall);
        DrawCell(session, canvas, 4, rows - 1, TileStart);
    } else {
        DrawCell(session, canvas, 4, rows - 2, TileStart);
        DrawCell(session, canvas, 4, rows - 1, record.NextBlock);
    }
}

void DrawBottomRow(const Session& session, Canvas& canvas, const FieldRecord& record, int32_t col) {
    const int32_t rows = RowsOf(record);
    for (int32_t c = std::max(col, 0); c < ColumnCount; ++c) DrawBoardCell(session, canvas, record, c, rows - 1);
    DrawNextArea(session, canvas, record);
}

void DrawColumn(const Session& session, Canvas& canvas, const FieldRecord& record, int32_t col) {
    if (col < 0 || col >= ColumnCount) return;
    const int32_t rows = RowsOf(record);
    for (int32_t row = 0; row < rows; ++row) DrawBoardCell(session, canvas, record, col, row);
}

void DrawBlink(const Session& session, Canvas& canvas, const FieldRecord& record, bool shown) {
    const int32_t rows = RowsOf(record);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < ColumnCount; ++col) {
            if (record.Board[col][row] != CellMarked) continue;
            DrawCell(session, canvas, col, row, shown ? record.Snapshot[col][row] : CellEmpty);
        }
    }
}

}  // namespace zarn
