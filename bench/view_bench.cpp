// Decoding the shipped sheet, and a whole repaint of the field at both cell sizes and at
// 256, the expanded field's device pixels on a screen that scales by four. The repaint goes through CopyNearest,
// the scaler the desktop paints with. Each repaint is set against a plain copy of the
// same number of pixels, measured in the same run, so the figure to read is the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>

#include "play/pattern_read.h"
#include "view/dib.h"
#include "view/field_drawing.h"
#include "view/pixel_canvas.h"
#include "view/tile_sheet.h"

namespace {

const std::string ShippedSheet = std::string(ZARN_DATA_DIR) + "/ZARN.BMP";

void DecodeShippedSheet(benchmark::State& state) {
    std::ifstream in(ShippedSheet, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 54) {
        state.SkipWithError("ZARN.BMP is missing");
        return;
    }
    size_t offBits = file[10] | (file[11] << 8);
    for (auto _ : state) benchmark::DoNotOptimize(zarn::DecodeDib(std::span(file).subspan(14), offBits - 14));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(DecodeShippedSheet);

// Opening, reading and decoding: the whole of a pattern change but the dialog.
void LoadShippedSheet(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zarn::ReadTileSheet(ShippedSheet, ""));
}
BENCHMARK(LoadShippedSheet);

constexpr int32_t Rows = 10;  // the largest field

void Repaint(benchmark::State& state) {
    zarn::FieldLook look;
    zarn::SheetLoad load = zarn::ReadTileSheet(ShippedSheet, "");
    if (!load.Sheet) {
        state.SkipWithError("ZARN.BMP does not load");
        return;
    }
    look.TileSheet = std::move(load.Sheet);
    look.CellSize = static_cast<int32_t>(state.range(0));
    zarn::FieldRecord record{};
    record.Rows = Rows;
    record.NextBlock = 3;
    for (int32_t col = 0; col < 4; ++col) {
        for (int32_t row = 0; row < Rows; ++row) record.Board[col][row] = (col * 3 + row) % 9;
    }
    zarn::PixelCanvas canvas(6 * look.CellSize, (Rows + 2) * look.CellSize);
    for (auto _ : state) {
        zarn::DrawWall(canvas, look, record);
        zarn::DrawBoard(canvas, look, record);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * canvas.Image.Pixels.size()));
}
BENCHMARK(Repaint)->Arg(32)->Arg(64)->Arg(256);

// The floor under a repaint: the same pixels copied in one piece.
void CopyFieldPixels(benchmark::State& state) {
    const size_t pixels = static_cast<size_t>(6 * state.range(0)) * (Rows + 2) * state.range(0);
    std::vector<uint32_t> from(pixels, 0xFF102030), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
}
BENCHMARK(CopyFieldPixels)->Arg(32)->Arg(64)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
