#include "qt/stderr_terminal.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace zarn {

// One write for the whole line, so that lines of other threads (the sound module's)
// never cut into it; a stderr that is closed or full costs the line, nothing more.
void StderrTerminal::WriteLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<size_t>(wrote);
    }
}

}  // namespace zarn
