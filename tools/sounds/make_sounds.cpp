// Writes the shipped sound effects and the background music into a folder:
//   make_sounds <folder>
// The output is the same on every run, so the committed files can be checked against it.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "session/effect_table.h"
#include "tools/sounds/effect_sounds.h"
#include "tools/sounds/marden_score.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zarn::sounds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    for (zarn::Cue cue : zarn::Cues) {
        if (!Write(dir + zarn::EffectOf(cue).DefaultFile, EncodeWave(SoundOf(cue)))) return 1;
    }
    return Write(dir + "MARDEN.MID", EncodeMidi(MardenScore())) ? 0 : 1;
}
