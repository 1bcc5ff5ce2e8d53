// Writes the shipped artwork into a folder: the patterns ZARN.BMP and CONTRAST.BMP,
// the icon ZN_ICON.BMP (32 × 32, 16 colours) and zarngame.png (256 × 256) for the
// desktop. The output is the same on every run and every machine.
#include <cstdio>
#include <string>

#include "tools/patterns/image_files.h"
#include "tools/patterns/patterns.h"

int main(int argc, char** argv) {
    using namespace zarn::art;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_patterns <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = WriteFile(folder + "ZARN.BMP", Bmp24(ClassicSheet())) &&
              WriteFile(folder + "CONTRAST.BMP", Bmp24(ContrastSheet())) &&
              WriteFile(folder + "ZN_ICON.BMP", Bmp4(SixteenColourIcon(), IconPalette())) &&
              WriteFile(folder + "zarngame.png", Png(IconImage(256)));
    if (!ok) std::fprintf(stderr, "make_patterns: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
