#include "qt/accelerators.h"

#include <QApplication>
#include <QKeyEvent>

#include "qt/key_mapping.h"

namespace zarn {

Accelerators::Accelerators(QWidget& frame, std::vector<AcceleratorEntry> table)
    : Frame(&frame), Table(std::move(table)) {
    qApp->installEventFilter(this);
}

Accelerators::~Accelerators() {
    if (qApp) qApp->removeEventFilter(this);
}

bool Accelerators::eventFilter(QObject* watched, QEvent* event) {
    // The menu bar's mnemonics are shortcuts, asked for by an override event first:
    // our keys are none of them, so only the press itself matters.
    if (event->type() != QEvent::KeyPress || !Frame) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != Frame) return false;
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) return false;

    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if (held != Qt::NoModifier) return false;  // the table's entries take no Shift, Ctrl or Alt
    const std::optional<uint32_t> virtualKey = VirtualKeyOf(key->key(), key->modifiers(), KeyPlaceOf(*key));
    if (!virtualKey) return false;
    for (const AcceleratorEntry& entry : Table) {
        if (entry.VirtualKey == *virtualKey) {
            if (OnCommand) OnCommand(entry.Command);
            return true;
        }
    }
    return false;
}

}  // namespace zarn
