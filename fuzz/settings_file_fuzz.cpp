// Any bytes as a settings file: parsing must neither crash nor read past the input,
// and what it read must come back unchanged through the writer and the parser again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fuzzer's own buffer holds exactly the input, so the sanitizer sees any over-read.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zarn::ParsedSettings first = zarn::ParseSettings(text);
    std::string written = zarn::SerialiseSettings(first.Tree);
    zarn::ParsedSettings second = zarn::ParseSettings(written);
    if (second.BadLines != 0 || !(second.Tree == first.Tree)) std::abort();
    if (zarn::SerialiseSettings(second.Tree) != written) std::abort();
    return 0;
}
