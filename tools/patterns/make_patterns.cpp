// Writes the shipped artwork: the patterns ZARN.BMP and CONTRAST.BMP into the data
// folder, which holds nothing else a pattern dialog would offer. Given an icon folder,
// the program's own icon goes there, ZN_ICON.BMP (32 × 32, 16 colours) and zarngame.png
// (256 × 256), built into the program, and beside them the icon at every size desktops
// ask the hicolor theme for, laid out as that theme is installed. The output is the
// same on every run and every machine.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/patterns/image_files.h"
#include "tools/patterns/patterns.h"

namespace {

using namespace zarn::art;

constexpr const char* AppId = "org.brenfold.ZarnGame";
constexpr int32_t HicolorSizes[] = {16, 24, 32, 48, 64, 128, 256};

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
}

bool WriteData(const std::string& folder) {
    return MakeFolder(folder) && WriteFile(folder + "/ZARN.BMP", Bmp24(ClassicSheet())) &&
           WriteFile(folder + "/CONTRAST.BMP", Bmp24(ContrastSheet()));
}

bool WriteIcons(const std::string& folder) {
    if (!MakeFolder(folder) || !WriteFile(folder + "/ZN_ICON.BMP", Bmp4(SixteenColourIcon(), IconPalette())) ||
        !WriteFile(folder + "/zarngame.png", Png(IconImage(256)))) {
        return false;
    }
    for (int32_t size : HicolorSizes) {
        std::string dir = folder + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!MakeFolder(dir) || !WriteFile(dir + "/" + AppId + ".png", Png(HicolorIcon(size)))) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_patterns <data folder> [<icon folder>]\n");
        return 2;
    }
    if (!WriteData(argv[1])) {
        std::fprintf(stderr, "make_patterns: cannot write into %s\n", argv[1]);
        return 1;
    }
    if (argc == 3 && !WriteIcons(argv[2])) {
        std::fprintf(stderr, "make_patterns: cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
