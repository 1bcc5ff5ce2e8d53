#include "qt/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zarn {

namespace {

constexpr int Handled[] = {SIGTERM, SIGHUP, SIGINT};
int Pipe[2] = {-1, -1};

// All a handler may do: one byte into the pipe, which the event loop reads.
void Note(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(Pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> onEnd) : OnEnd(std::move(onEnd)) {
    if (::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        Pipe[0] = Pipe[1] = -1;
        return;  // the signals keep their own handling
    }
    Notifier = std::make_unique<QSocketNotifier>(Pipe[0], QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        ssize_t got;
        while ((got = ::read(Pipe[0], bytes, sizeof bytes)) > 0) {
            for (ssize_t i = 0; i < got; ++i) {
                if (OnEnd) OnEnd();
            }
        }
    });
    struct sigaction action = {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(Handled); ++i) {
        ::sigaction(Handled[i], nullptr, &Before[i]);
        // A signal ignored from the start (nohup, a shell's background job) stays ignored.
        if (Before[i].sa_handler != SIG_IGN) ::sigaction(Handled[i], &action, nullptr);
    }
}

EndSignals::~EndSignals() {
    if (!Notifier) return;
    for (size_t i = 0; i < std::size(Handled); ++i) ::sigaction(Handled[i], &Before[i], nullptr);
    Notifier.reset();
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    Pipe[0] = Pipe[1] = -1;
}

}  // namespace zarn
