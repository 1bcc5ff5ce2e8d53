/*
 * Checks how the field's wall, board, next area and blinking cells are drawn, on two kinds of
 * canvas. PixelCanvas keeps real pixels, for coverage and scaling; RecordingCanvas lists the
 * copies made, for cells, tiles and their order. The sheet that SetUp installs encodes in each
 * pixel its own position, so a drawn pixel reveals its tile and its place within that tile.
 * Recorded copies pile up, so a test that draws repeatedly clears them before each drawing it
 * inspects.
 */
#include "view/field_drawing.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/testing/fake_canvas.h"
#include "view/pixel_canvas.h"
#include "view/tile_sheet.h"

namespace zarn {
namespace {

using Cell = std::pair<int32_t, int32_t>;  // col, row

// Every sheet pixel tells where it came from: 0xFF, then x in 16 bits, then y.
Bitmap CoordinateSheet() {
    Bitmap sheet{384, 32, {}};
    for (int32_t y = 0; y < 32; ++y) {
        // Pixel (100, 5) becomes 0xFF006405: source x 100, which is tile 100 / 32 = 3, four pixels
        // in. Pixels are appended row by row, the order in which the bitmap holds them.
        for (int32_t x = 0; x < 384; ++x) sheet.Pixels.push_back(0xFF000000 | x << 8 | y);
    }
    return sheet;
}
int32_t SourceX(uint32_t pixel) { return (pixel >> 8) & 0xFFFF; }
int32_t SourceY(uint32_t pixel) { return pixel & 0xFF; }

// Fields not set here are zero. Board values run from 0 to 8, and the wall count further down
// relies on none of them being TileWall. The caller keeps rows within what Board can hold.
FieldRecord MakeRecord(int32_t rows, int32_t next) {
    FieldRecord record{};
    record.Rows = rows;
    record.NextBlock = next;
    for (int32_t col = 0; col < ColumnCount; ++col) {
        for (int32_t row = 0; row < rows; ++row) record.Board[col][row] = (col + row) % 9;
    }
    return record;
}

class FieldDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CellSize is left at its default, which the tests with fixed pixel positions need to be
        // 32.
        TheSession.Look.TileSheet = CoordinateSheet();
    }

    // What a recorded copy drew: its cell and its tile (-1 for the neutral fill).
    struct Drawn {
        Cell At;
        int32_t Tile;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    // Works back from pixels to cells. The wall takes column -1 and row -1, so cell (col, row)
    // starts at ((col + 1) · CellSize, (row + 1) · CellSize): at size 32, x = 160 is column 4, the
    // right wall. The checks inside are EXPECTs because a gtest ASSERT needs a function that
    // returns void.
    std::vector<Drawn> Recorded() const {
        std::vector<Drawn> drawn;
        for (const auto& copy : Recording.Copies) {
            EXPECT_EQ(copy.To.Width, TheSession.Look.CellSize);
            EXPECT_EQ(copy.To.Height, TheSession.Look.CellSize);
            // A copy counts as a tile only if its source is the sheet itself; any other source is
            // the neutral fill. This needs a sheet to be present, so the part of the tests that
            // runs without one looks at pixels instead.
            bool fromSheet = copy.Source == &*TheSession.Look.TileSheet;
            if (fromSheet) {
                // X is compared with itself to leave it open, as it yields the tile number below.
                // The source stays 32 × 32 whatever the cell size.
                EXPECT_EQ(copy.From, (Rect{copy.From.X, 0, 32, 32}));
            }
            drawn.push_back({{copy.To.X / TheSession.Look.CellSize - 1, copy.To.Y / TheSession.Look.CellSize - 1},
                             fromSheet ? copy.From.X / 32 : -1});
        }
        return drawn;
    }
    std::vector<Cell> Cells() const {
        std::vector<Cell> cells;
        for (const Drawn& d : Recorded()) cells.push_back(d.At);
        return cells;
    }

    // GoogleTest builds a new fixture for each test, so a changed cell size or a removed sheet
    // does not reach the next one.
    Session TheSession;
    testing::RecordingCanvas Recording;
};

// Rows 6 at CellSize 32: 192 × 256 pixels, every one drawn from a tile.
TEST_F(FieldDrawingTest, RepaintCoversTheClientAreaWithTheNextBlockAtItsPlace) {
    for (int32_t next : {int32_t{NextIdle}, 3}) {
        SCOPED_TRACE(next);
        FieldRecord record = MakeRecord(6, next);
        // Filled with 0, so a pixel nobody drew has a top byte of 0 and fails the 0xFF check
        // below.
        PixelCanvas pixels(192, 256, 0);
        DrawWall(pixels, TheSession.Look, record);
        DrawBoard(pixels, TheSession.Look, record);
        // Also checks the place within the tile: at cell size 32 a tile is copied pixel for pixel,
        // so source and target agree modulo 32.
        auto tileAt = [&](int32_t x, int32_t y) {
            uint32_t p = pixels.Image.At(x, y);
            EXPECT_EQ(SourceX(p) % 32, x % 32);
            EXPECT_EQ(SourceY(p), y % 32);
            return SourceX(p) / 32;
        };
        for (int32_t y = 0; y < 256; ++y) {
            for (int32_t x = 0; x < 192; ++x) ASSERT_EQ(pixels.Image.At(x, y) >> 24, 0xFFu) << x << "," << y;
        }
        // Cell (4, 5), the lower of the two special cells in the right wall: the start tile
        // between games, the next block during one.
        for (int32_t y = 192; y < 224; ++y) {
            for (int32_t x = 160; x < 192; ++x) ASSERT_EQ(tileAt(x, y), next == NextIdle ? TileStart : 3);
        }
        // Cell (4, 4), just above: plain wall between games, and the start tile once the next
        // block has taken the place below.
        for (int32_t y = 160; y < 192; ++y) {
            for (int32_t x = 160; x < 192; ++x) ASSERT_EQ(tileAt(x, y), next == NextIdle ? TileWall : TileStart);
        }
        for (int32_t y = 224; y < 256; ++y) {
            for (int32_t x = 0; x < 192; ++x) ASSERT_EQ(tileAt(x, y), TileWall);
        }
        EXPECT_EQ(tileAt(32 + 2 * 32, 32 + 3 * 32), (2 + 3) % 9);  // Board[2][3]
    }
}

TEST_F(FieldDrawingTest, RepaintDrawsEveryCellExactlyOnce) {
    for (int32_t rows : {6, 8, 10}) {
        SCOPED_TRACE(rows);
        Recording.Copies.clear();
        FieldRecord record = MakeRecord(rows, 5);
        DrawWall(Recording, TheSession.Look, record);
        DrawBoard(Recording, TheSession.Look, record);
        std::map<Cell, int> times;
        int walls = 0;
        for (const Drawn& d : Recorded()) {
            ++times[d.At];
            walls += d.Tile == TileWall;
        }
        EXPECT_EQ(Recording.Copies.size(), 6u * (rows + 2));
        // As many different cells as copies means no cell was drawn twice; with the bounds checked
        // below, it also means none of the 6 × (rows + 2) was left out.
        EXPECT_EQ(times.size(), 6u * (rows + 2));
        for (const auto& [cell, count] : times) {
            EXPECT_EQ(count, 1) << cell.first << "," << cell.second;
            EXPECT_TRUE(cell.first >= -1 && cell.first <= 4 && cell.second >= -1 && cell.second <= rows);
        }
        // Six cells each for the top and bottom walls, all rows on the left, and all but two on
        // the right, where the next area sits. With 6 rows that is 12 + 6 + 4 = 22.
        EXPECT_EQ(walls, 12 + rows + rows - 2);
    }
}

TEST_F(FieldDrawingTest, EachOperationDrawsItsCellsInItsOrder) {
    FieldRecord record = MakeRecord(6, 2);
    struct Case {
        std::string Name;
        // A plain function pointer gives all operations one shape; the lambdas supply the extra
        // argument that DrawBottomRow and DrawColumn take.
        void (*Draw)(Canvas&, const FieldLook&, const FieldRecord&);
        std::vector<Cell> Expected;
    };
    // The wall leaves out (4, 4) and (4, 5), which DrawBoard adds at its end; that is how a
    // repaint of wall and board touches each cell once. DrawBottomRow ends with the same two
    // cells, DrawColumn does not.
    const Case cases[] = {
        {"wall", [](Canvas& c, const FieldLook& l, const FieldRecord& r) { DrawWall(c, l, r); },
         {{-1, -1}, {-1, 6}, {0, -1}, {0, 6}, {1, -1}, {1, 6}, {2, -1}, {2, 6}, {3, -1}, {3, 6}, {4, -1}, {4, 6},
          {-1, 0}, {4, 0}, {-1, 1}, {4, 1}, {-1, 2}, {4, 2}, {-1, 3}, {4, 3}, {-1, 4}, {-1, 5}}},
        {"next area", [](Canvas& c, const FieldLook& l, const FieldRecord& r) { DrawNextArea(c, l, r); }, {{4, 4}, {4, 5}}},
        {"bottom row from 2", [](Canvas& c, const FieldLook& l, const FieldRecord& r) { DrawBottomRow(c, l, r, 2); },
         {{2, 5}, {3, 5}, {4, 4}, {4, 5}}},
        {"column 1", [](Canvas& c, const FieldLook& l, const FieldRecord& r) { DrawColumn(c, l, r, 1); },
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"board", [](Canvas& c, const FieldLook& l, const FieldRecord& r) { DrawBoard(c, l, r); },
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2},
          {0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {0, 5}, {1, 5}, {2, 5}, {3, 5},
          {4, 4}, {4, 5}}},
    };
    for (const Case& c : cases) {
        Recording.Copies.clear();
        c.Draw(Recording, TheSession.Look, record);
        EXPECT_EQ(Cells(), c.Expected) << c.Name;
    }
}

TEST_F(FieldDrawingTest, NextAreaShowsWallAndStartBetweenGamesAndRestartAboveTheNextBlock) {
    // The upper tile comes first, then the lower. With 8 rows they are the cells (4, 6) and (4,
    // 7).
    const std::pair<int32_t, std::vector<int32_t>> cases[] = {
        {NextIdle, {TileWall, TileStart}},
        {0, {TileStart, 0}},  // between a start request and the first block
        {CellWhite, {TileStart, CellWhite}},
        {7, {TileStart, 7}},
    };
    for (const auto& [next, tiles] : cases) {
        Recording.Copies.clear();
        DrawNextArea(Recording, TheSession.Look, MakeRecord(8, next));
        std::vector<Drawn> drawn = Recorded();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0], (Drawn{{4, 6}, tiles[0]})) << next;
        EXPECT_EQ(drawn[1], (Drawn{{4, 7}, tiles[1]})) << next;
    }
}

TEST_F(FieldDrawingTest, BlinkDrawsOnlyMarkedCellsAndARepaintShowsTheirSnapshot) {
    FieldRecord record = MakeRecord(6, 1);
    const Cell marked[] = {{0, 5}, {1, 4}, {2, 3}, {3, 2}};
    const int32_t was[] = {CellWhite, 3, 3, 3};
    for (int i = 0; i < 4; ++i) {
        record.Board[marked[i].first][marked[i].second] = CellMarked;
        record.Snapshot[marked[i].first][marked[i].second] = was[i];
    }
    // With false every marked cell shows tile 0, with true the value saved in Snapshot. Unmarked
    // cells are not drawn in either phase.
    DrawBlink(Recording, TheSession.Look, record, false);
    EXPECT_EQ(Recorded(), (std::vector<Drawn>{{{3, 2}, 0}, {{2, 3}, 0}, {{1, 4}, 0}, {{0, 5}, 0}}));
    Recording.Copies.clear();
    DrawBlink(Recording, TheSession.Look, record, true);
    EXPECT_EQ(Recorded(), (std::vector<Drawn>{{{3, 2}, 3}, {{2, 3}, 3}, {{1, 4}, 3}, {{0, 5}, CellWhite}}));
    Recording.Copies.clear();
    // The board still holds CellMarked, which is no tile of the sheet and would come out as the
    // neutral fill, so the repaint has to take these cells from Snapshot.
    DrawBoard(Recording, TheSession.Look, record);
    for (const Drawn& d : Recorded()) {
        if (d.At == Cell{0, 5}) {
            EXPECT_EQ(d.Tile, CellWhite);
        }
        if (d.At == Cell{2, 3}) {
            EXPECT_EQ(d.Tile, 3);
        }
    }
}

// No index outside the sheet is ever copied from it, and without a sheet nothing fails.
TEST_F(FieldDrawingTest, TilesOutsideTheSheetAndAMissingSheetDrawANeutralCell) {
    // The sheet has 384 / 32 = 12 tiles, so 11 is the last valid index and 12 the first one
    // refused.
    for (int32_t tile : {0, 9, 11}) {
        Recording.Copies.clear();
        DrawCell(Recording, TheSession.Look, 1, 1, tile);
        EXPECT_EQ(Recorded()[0].Tile, tile);
    }
    for (int32_t tile : {int32_t{CellMarked}, 12, 99, -100}) {
        Recording.Copies.clear();
        DrawCell(Recording, TheSession.Look, 1, 1, tile);
        EXPECT_EQ(Recorded()[0].Tile, -1) << tile;
    }
    TheSession.Look.TileSheet.reset();
    PixelCanvas pixels(192, 256, 0);
    FieldRecord record = MakeRecord(6, 4);
    DrawWall(pixels, TheSession.Look, record);
    DrawBoard(pixels, TheSession.Look, record);
    // Opposite corners, both wall, must have the same colour, and it must be opaque: equality
    // alone would also hold on a canvas left at 0.
    EXPECT_EQ(pixels.Image.At(0, 0), pixels.Image.At(191, 255));
    EXPECT_EQ(pixels.Image.At(0, 0) >> 24, 0xFFu);
}

// At 64 every sheet pixel becomes a 2 × 2 block; at 48 the 32 source pixels spread over
// the 48 in order, each once or twice, and the cells meet without gap or overlap.
TEST_F(FieldDrawingTest, CellsScaleByRepeatingPixels) {
    for (int32_t size : {64, 48}) {
        SCOPED_TRACE(size);
        TheSession.Look.CellSize = size;
        PixelCanvas pixels(6 * size, 8 * size, 0);
        DrawCell(pixels, TheSession.Look, 1, 2, 5);
        // Tile 7 rather than 6, so that a sample taken one pixel beyond tile 5 cannot pass for the
        // neighbouring cell.
        DrawCell(pixels, TheSession.Look, 2, 2, 7);
        const int32_t left = 2 * size;
        const int32_t top = 3 * size;
        std::map<int32_t, int> uses;
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < 2 * size; ++x) {
                uint32_t p = pixels.Image.At(left + x, top + y);
                int32_t tile = x < size ? 5 : 7;
                ASSERT_EQ(SourceX(p) / 32, tile);
                // Integer division picks the source row: at 48, target rows 0, 1, 2, 3 read source
                // rows 0, 0, 1, 2.
                ASSERT_EQ(SourceY(p), (y * 32) / size);
                if (size == 64) {
                    ASSERT_EQ(SourceX(p) % 32, (x % size) / 2);
                }
                // One row of the first cell is enough to count how often each source column is
                // used.
                if (y == 0 && x < size) ++uses[SourceX(p) % 32];
            }
        }
        ASSERT_EQ(uses.size(), 32u);
        // At 48 the quotient is 1, so one or two uses are allowed. At 64 it is 2, and the check on
        // x above already fixes it at exactly two.
        for (const auto& [column, count] : uses) EXPECT_TRUE(count == size / 32 || count == size / 32 + 1) << column;
        // The pixels just left of, right of and below the pair still hold the canvas's 0, so
        // scaling did not spill over the edges.
        EXPECT_EQ(pixels.Image.At(left - 1, top), 0u);
        EXPECT_EQ(pixels.Image.At(left + 2 * size, top), 0u);
        EXPECT_EQ(pixels.Image.At(left, top + size), 0u);
    }
}

}  // namespace
}  // namespace zarn
