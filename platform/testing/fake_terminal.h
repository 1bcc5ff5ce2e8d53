/*
 * Keeps its own copy of each line, in order, for a test to read afterwards.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace zarn {

class FakeTerminal final : public Terminal {
public:
    void WriteLine(std::string_view line) override { Lines.emplace_back(line); }
    std::vector<std::string> Lines;
};

}  // namespace zarn
