/*
 * Hands each line on to WriteStderrLine and keeps no state.
 */
#include "qt/stderr_terminal.h"

#include "platform/file_fault.h"

namespace zarn {

void StderrTerminal::WriteLine(std::string_view line) {
    WriteStderrLine(line);
}

}  // namespace zarn
