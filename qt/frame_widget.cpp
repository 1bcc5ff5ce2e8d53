#include "qt/frame_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindowStateChangeEvent>

#include "qt/key_mapping.h"

namespace zarn {

FrameWidget::FrameWidget()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      MenuBar(new QMenuBar(this)),
      ClientArea(new QWidget(this)) {
    MenuBar->setNativeMenuBar(false);
    setFocusPolicy(Qt::StrongFocus);
    ClientArea->setFocusPolicy(Qt::NoFocus);
    ClientArea->setAutoFillBackground(true);  // the window colour where no field covers it
    setFixedSize(192, 256 + MenuBarHeightFor(192));
}

int FrameWidget::MenuBarHeightFor(int width) const {
    const int height = MenuBar->heightForWidth(width);
    return height > 0 ? height : MenuBar->sizeHint().height();
}

void FrameWidget::SetClientSize(QSize size) {
    setFixedSize(size.width(), size.height() + MenuBarHeightFor(size.width()));
}

void FrameWidget::LayOut() {
    const int bar = MenuBarHeightFor(width());
    MenuBar->setGeometry(0, 0, width(), bar);
    ClientArea->setGeometry(0, bar, width(), height() - bar);
}

void FrameWidget::moveEvent(QMoveEvent*) {
    if (Events.OnMove) Events.OnMove();
}

void FrameWidget::resizeEvent(QResizeEvent*) {
    LayOut();
    if (!isMinimized() && Events.OnSize) Events.OnSize(false);
}

void FrameWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimised = isMinimized();
        // Minimising, and restoring from it, are size events of their own.
        if (minimised != WasMinimised && Events.OnSize) Events.OnSize(minimised);
        WasMinimised = minimised;
    } else if (event->type() == QEvent::ActivationChange) {
        if (Events.OnActivate) Events.OnActivate(isActiveWindow(), isMinimized());
    }
    QWidget::changeEvent(event);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (Events.OnClose) Events.OnClose();
}

void FrameWidget::keyPressEvent(QKeyEvent* event) {
    const KeyInput input = MapKey(event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
    if (input.VirtualKey && Events.OnKeyDown) Events.OnKeyDown(*input.VirtualKey, input.AutoRepeat);
    for (uint32_t character : input.Characters) {
        if (Events.OnChar) Events.OnChar(character, input.AutoRepeat);
    }
}

}  // namespace zarn
