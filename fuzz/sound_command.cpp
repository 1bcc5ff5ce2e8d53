// The music device reads command lines that carry a path from the settings file.
// Any line must be taken or refused without harm, and any path, once quoted, must come
// back as exactly one word, unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sound/command_device.h"
#include "sound/tests/fake_music_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);

    auto words = zarn::SplitCommandWords("open " + zarn::QuoteCommandWord(text) + " type");
    if (!words || words->size() != 3 || (*words)[1] != text) std::abort();

    zarn::testing::FakeMusicBackend backend;
    zarn::CommandDevice device(backend, nullptr);
    std::string reply;
    device.SendString("open /a.mid type sequencer alias zarn_mid", nullptr);
    device.SendString(text, &reply);
    if (!reply.empty() && reply != "true" && reply != "false") std::abort();
    return 0;
}
