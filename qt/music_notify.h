#pragma once
// Hands the music device's completion notice from its own thread to the Qt thread.
#include <QObject>
#include <functional>

#include "platform/sound_devices.h"

namespace zarn {

class QtMusicNotifySink final : public MusicNotifySink {
public:
    // `onNotice` runs on the thread that owns `context` (the GUI thread), never while
    // PostMusicNotice is still running on the sender's thread.
    QtMusicNotifySink(QObject& context, std::function<void(uint32_t code)> onNotice)
        : Context(context), OnNotice(std::move(onNotice)) {}
    void PostMusicNotice(uint32_t code) override;

private:
    QObject& Context;
    std::function<void(uint32_t)> OnNotice;
};

}  // namespace zarn
