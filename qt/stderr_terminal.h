#pragma once
// The terminal as the program has it: its standard error.
#include "platform/terminal.h"

namespace zarn {

class StderrTerminal final : public Terminal {
public:
    void WriteLine(std::string_view line) override;
};

}  // namespace zarn
