// The whole pattern loader on any bytes: a file goes in, a sheet or a refusal with its
// message and its terminal line comes out, and the same bytes decoded in memory agree. Beyond what the sanitizers catch, it checks that no allocation is
// larger than the file (or the sheet itself) and that a refusal keeps the old sheet.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/testing/fake_message_boxes.h"
#include "platform/testing/fake_terminal.h"
#include "play/pattern_file.h"
#include "play/pattern_read.h"
#include "view/tile_sheet.h"

// Being weak, this symbol is null when no sanitizer runtime is linked, so the constructor below
// tests it before calling. Without the hooks LargestAllocation stays 0 and the size check passes.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace {

// The hook raises this on every allocation in the process, so it means something only between its
// reset and its copy around the load.
size_t LargestAllocation = 0;

void OnMalloc(const volatile void*, size_t size) {
    if (size > LargestAllocation) LargestAllocation = size;
}
void OnFree(const volatile void*) {}

// Built once, on the first input, and shared by every later one. The descriptor stays open because
// Path reaches the memory file through it.
struct Harness {
    int Fd = -1;
    std::string Path;
    zarn::Bitmap Previous{zarn::SheetWidth, zarn::SheetHeight,
                          std::vector<uint32_t>(zarn::SheetWidth * zarn::SheetHeight, 0xFF123456)};

    Harness() {
        Fd = ::memfd_create("pattern", MFD_CLOEXEC);
        if (Fd < 0) std::abort();
        Path = "/proc/self/fd/" + std::to_string(Fd);
        if (__sanitizer_install_malloc_and_free_hooks) __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    }
};

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "tile_sheet_fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    if (::ftruncate(harness.Fd, 0) != 0) std::abort();
    if (size > 0 && ::pwrite(harness.Fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();

    zarn::Session session;
    zarn::testing::FakeMessageBoxes boxes;
    boxes.Boxes.reserve(4);
    session.Os.MessageBoxes = &boxes;
    zarn::FakeTerminal terminal;
    session.Os.Terminal = &terminal;
    session.Options.BaseTitle = "ZarnGame";
    session.Paths.TileSheetPath = harness.Path;
    session.Look.TileSheet = harness.Previous;

    LargestAllocation = 0;
    bool loaded = zarn::LoadTileSheet(session.Os, session.Paths, session.Options, session.Look);
    size_t largest = LargestAllocation;

    const size_t sheetBytes = sizeof(uint32_t) * zarn::SheetWidth * zarn::SheetHeight;
    Check(largest <= (size > sheetBytes ? size : sheetBytes), "an allocation larger than the file");
    Check(session.Look.TileSheet.has_value(), "the sheet went missing");
    if (loaded) {
        Check(boxes.Boxes.empty(), "a message after a successful load");
        Check(terminal.Lines.empty(), "a terminal line after a successful load");
        Check(session.Look.TileSheet->Width == zarn::SheetWidth && session.Look.TileSheet->Height == zarn::SheetHeight &&
                  session.Look.TileSheet->Pixels.size() == sheetBytes / sizeof(uint32_t),
              "a sheet of the wrong size");
    } else {
        Check(boxes.Boxes.size() == 1, "a refusal without exactly one message");
        Check(terminal.Lines.size() == 1, "a refusal without exactly one terminal line");
        for (char c : terminal.Lines.front()) Check(c >= 0x20 && c < 0x7F, "a terminal line that is not plain ASCII");
        Check(session.Look.TileSheet->Pixels == harness.Previous.Pixels, "a refusal changed the sheet");
    }
    // The bytes decoded in memory come to what the file's reader made of them.
    const zarn::SheetLoad read = zarn::ReadTileSheet(harness.Path, "");
    const zarn::SheetDecode decoded = zarn::DecodeTileSheet(std::span(data, size));
    Check(read.Why == decoded.Why && read.Sheet.has_value() == decoded.Sheet.has_value() &&
              (!read.Sheet || read.Sheet->Pixels == decoded.Sheet->Pixels),
          "the bytes in memory decode otherwise than the file");
    return 0;
}
