#pragma once
// Small helpers for driving real widgets from a test.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zarn::testing {

// Runs `action` on the active modal widget once one is up (polling from the event
// loop the modal window itself runs), or gives up after `timeoutMs`.
inline void WhenModal(std::function<void(QWidget&)> action, int timeoutMs = 5000) {
    auto* poll = new QTimer;
    auto* waited = new int(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, timeoutMs, action] {
        *waited += 10;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) modal = QApplication::activePopupWidget();
        if (modal != nullptr || *waited > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            if (modal != nullptr) action(*modal);
            delete waited;
        }
    });
    poll->start(10);
}

// Waits in the event loop until `done` holds or `timeoutMs` pass.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    return QTest::qWaitFor(done, timeoutMs);
}

}  // namespace zarn::testing
