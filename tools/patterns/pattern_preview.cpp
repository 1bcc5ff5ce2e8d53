// Shows how a pattern looks in play: two fields side by side, one waiting for a start
// and one in the middle of a game, written as a PNG.
//   pattern_preview <pattern.bmp> <out.png> [cell size]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "session/session.h"
#include "tools/patterns/image_files.h"
#include "view/field_drawing.h"
#include "view/pixel_canvas.h"
#include "view/tile_sheet.h"

namespace {

// A game at the intermediate level, top row first; 0 is empty.
constexpr int32_t Rows = 8;
constexpr int32_t Sample[Rows][4] = {
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 5, 0, 0}, {0, 4, 0, 6},
    {3, 2, 0, 7}, {1, 2, 8, 3}, {4, 1, 3, 2}, {2, 3, 1, 1},
};

zarn::FieldRecord Record(bool playing) {
    zarn::FieldRecord record{};
    record.Rows = Rows;
    record.NextBlock = playing ? 5 : zarn::NextIdle;
    for (int32_t row = 0; row < Rows; ++row) {
        for (int32_t col = 0; col < 4; ++col) record.Board[col][row] = playing ? Sample[row][col] : 0;
    }
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pattern_preview <pattern.bmp> <out.png> [cell size]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    zarn::SheetDecode load = zarn::DecodeTileSheet(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    if (!load.Sheet) {
        std::fprintf(stderr, "pattern_preview: %s is no pattern of 384 x 32 pixels the game reads\n", argv[1]);
        return 1;
    }
    zarn::FieldLook look;
    look.TileSheet = std::move(load.Sheet);
    look.CellSize = argc > 3 ? std::atoi(argv[3]) : 32;
    if (look.CellSize < 4 || look.CellSize > 256) look.CellSize = 32;

    const int32_t width = 6 * look.CellSize, height = (Rows + 2) * look.CellSize, gap = look.CellSize / 2;
    zarn::art::Image out{2 * width + gap, height, std::vector<uint32_t>(static_cast<size_t>(2 * width + gap) * height, 0xFFFFFFFF)};
    for (int side = 0; side < 2; ++side) {
        zarn::PixelCanvas canvas(width, height);
        zarn::FieldRecord record = Record(side == 1);
        zarn::DrawWall(canvas, look, record);
        zarn::DrawBoard(canvas, look, record);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) out.Pixels[static_cast<size_t>(y) * out.Width + side * (width + gap) + x] = canvas.Image.At(x, y);
        }
    }
    return zarn::art::WriteFile(argv[2], zarn::art::Png(out)) ? 0 : 1;
}
