/*
 * Turns Qt's window events into calls on the callbacks in Events, testing that each is set first.
 * The constructor creates the caption, menu bar and client area; a resize runs LayOut, which
 * stacks them using the same heights TopHeightFor adds up. Minimising is reported from
 * changeEvent, with WasMinimised holding the last state seen.
 */
#include "qt/frame_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindowStateChangeEvent>

#include "qt/caption_bar.h"
#include "qt/key_mapping.h"
#include "session/session.h"

namespace zarn {

namespace {

Qt::WindowFlags FrameFlags(FrameCaption caption) {
    const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    // Frameless also keeps a compositor from adding a caption of its own above ours.
    // Qt drops it again when title hints are asked for, so those are left out.
    if (caption == FrameCaption::Own) return Qt::Window | Qt::FramelessWindowHint | buttons;
    // CustomizeWindowHint drops Qt's default title hints, so only those listed count and no
    // maximise button is asked for.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | buttons;
}

}  // namespace

FrameWidget::FrameWidget(FrameCaption caption)
    : QWidget(nullptr, FrameFlags(caption)), MenuBar(new QMenuBar(this)), ClientArea(new QWidget(this)) {
    // Must come before setFixedSize below: TopHeightFor adds the caption's height only once
    // Caption is set.
    if (caption == FrameCaption::Own) Caption = new CaptionBar(*this);
    MenuBar->setNativeMenuBar(false);
    setFocusPolicy(Qt::StrongFocus);
    ClientArea->setFocusPolicy(Qt::NoFocus);
    ClientArea->setAutoFillBackground(true);  // the window colour where no field covers it
    setFixedSize(StartFieldWidth, StartFieldHeight + TopHeightFor(StartFieldWidth));
}

int FrameWidget::MenuBarHeightFor(int width) const {
    // Zero or a negative result means no usable height for this width, so the size hint stands in.
    const int height = MenuBar->heightForWidth(width);
    return height > 0 ? height : MenuBar->sizeHint().height();
}

int FrameWidget::TopHeightFor(int width) const {
    return (Caption ? CaptionBar::Height() : 0) + MenuBarHeightFor(width);
}

void FrameWidget::LayOut() {
    const int caption = Caption ? CaptionBar::Height() : 0;
    if (Caption) Caption->setGeometry(0, 0, width(), caption);
    const int bar = MenuBarHeightFor(width());
    MenuBar->setGeometry(0, caption, width(), bar);
    // The client area gets what is left: height 446 with caption 24 and bar 22 puts it at y 46,
    // 400 high.
    ClientArea->setGeometry(0, caption + bar, width(), height() - caption - bar);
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
        // Kept current even with no callback set, so a state change that leaves minimising alone
        // is never reported as one.
        WasMinimised = minimised;
    } else if (event->type() == QEvent::ActivationChange) {
        if (Events.OnActivate) Events.OnActivate(isActiveWindow(), isMinimized());
    }
    QWidget::changeEvent(event);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // An accepted close would make Qt hide the window; ignoring it leaves that to OnClose.
    event->ignore();
    if (Events.OnClose) Events.OnClose();
}

void FrameWidget::keyPressEvent(QKeyEvent* event) {
    const KeyInput input =
        MapKey(event->key(), event->modifiers(), event->text(), event->isAutoRepeat(), KeyPlaceOf(*event));
    // Key-down goes before the characters: A typing "a" gives OnKeyDown(65), then OnChar(97).
    if (input.VirtualKey && Events.OnKeyDown) Events.OnKeyDown(*input.VirtualKey, input.AutoRepeat);
    for (uint32_t character : input.Characters) {
        if (Events.OnChar) Events.OnChar(character, input.AutoRepeat);
    }
}

}  // namespace zarn
