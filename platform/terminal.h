#pragma once
// Lines for the terminal the program was started from: what a message box cannot say
// (which file, and why), for a person at a shell or a bug report. A normal run writes
// none.
#include <string_view>

namespace zarn {

class Terminal {
public:
    virtual ~Terminal() = default;
    // One line, without its newline.
    virtual void WriteLine(std::string_view line) = 0;
};

}  // namespace zarn
