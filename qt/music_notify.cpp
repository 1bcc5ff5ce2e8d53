#include "qt/music_notify.h"

#include <QMetaObject>

namespace zarn {

void QtMusicNotifySink::PostMusicNotice(uint32_t code) {
    // A queued call carries the code in its own event; the context's deletion drops
    // notices still queued, so none reaches a frame that is gone.
    QMetaObject::invokeMethod(
        &Context, [notice = OnNotice, code] { if (notice) notice(code); }, Qt::QueuedConnection);
}

}  // namespace zarn
