// The command line is outside input: any bytes, any split into arguments. The tail is
// always a piece of the line's end, rebuilding from arguments never loses one, and the
// seed parse never runs past its text.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::string tail = zarn::CommandTail(bytes);
    std::string_view line = bytes.substr(0, bytes.find('\0'));
    if (tail.size() > line.size() || line.substr(line.size() - tail.size()) != tail) std::abort();

    // Zero bytes split the input into a program name and its arguments.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = 0; at <= size; ++at) {
        if (at == size || bytes[at] == '\0') {
            parts.emplace_back(bytes.substr(start, at - start));
            start = at + 1;
        }
    }
    std::vector<const char*> argv;
    for (const std::string& part : parts) argv.push_back(part.c_str());
    std::string rebuilt = zarn::CommandTail(zarn::BuildCommandLine(static_cast<int>(argv.size()), argv.data()));
    std::string joined;
    for (size_t i = 1; i < parts.size(); ++i) joined += (i > 1 ? " " : "") + parts[i];
    // The tail is the joined arguments less the blanks and control bytes that lead them.
    size_t lead = 0;
    while (lead < joined.size() && static_cast<unsigned char>(joined[lead]) <= 0x20) ++lead;
    if (rebuilt != joined.substr(lead)) std::abort();

    std::string text(line);
    std::optional<uint32_t> seed = zarn::SeedOverride(text.c_str());
    bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (seed.has_value() != (digits && std::strtoull(text.c_str(), nullptr, 10) <= UINT32_MAX)) std::abort();
    if (seed && std::strtoull(text.c_str(), nullptr, 10) != *seed) std::abort();
    return 0;
}
