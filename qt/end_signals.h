#pragma once
// A request to end from outside the program (SIGTERM from the session or from kill,
// SIGHUP when its terminal goes, SIGINT from Ctrl+C) is taken to the event loop, so
// that the program ends as it does on its own, storing what waits to be stored, rather
// than dying where it stands.
#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>

namespace zarn {

class EndSignals final {
public:
    // `onEnd` runs from the event loop of the thread that made this, once per signal.
    // One may exist at a time.
    explicit EndSignals(std::function<void()> onEnd);
    ~EndSignals();  // gives the signals back the handling they had
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    std::function<void()> OnEnd;
    std::unique_ptr<QSocketNotifier> Notifier;
    struct sigaction Before[3] = {};
};

}  // namespace zarn
