#include "qt/qt_window_services.h"

#include <QCoreApplication>
#include <QWindow>

namespace zarn {

namespace {

Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Draws nowhere: the canvas the core gets before the field exists or after it is gone.
class NoCanvas final : public Canvas {
public:
    void CopyScaled(const Bitmap&, Rect, Rect) override {}
};
NoCanvas Nowhere;

}  // namespace

QtWindowServices::QtWindowServices(FrameWidget& frame, OwnerWindows& owners, bool positionKnown)
    : Frame(&frame), Owners(owners), PositionKnown(positionKnown) {
    Owners.Frame = &frame;
    Owners.FrameClient = &frame.Client();
}

void QtWindowServices::SetFrameTitle(std::string_view title) {
    if (Frame) Frame->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

Rect QtWindowServices::FrameRect() { return Frame ? ToRect(Frame->frameGeometry()) : Rect{}; }

Rect QtWindowServices::FrameClientRect() {
    if (!Frame) return {};
    const QRect inner = Frame->geometry();
    const int top = Frame->TopHeightFor(inner.width());
    return {inner.x(), inner.y() + top, inner.width(), inner.height() - top};
}

// The outer rectangle less the window manager's frame gives the window itself; its
// size is set before its place, so a frame that arrives late does not make it drift.
void QtWindowServices::MoveFrame(Rect outer) {
    if (!Frame) return;
    const QRect inner = Frame->geometry();
    const QRect framed = Frame->frameGeometry();
    const int width = outer.Width - (framed.width() - inner.width());
    const int height = outer.Height - (framed.height() - inner.height());
    Frame->setFixedSize(std::max(width, 1), std::max(height, 1));
    Frame->move(outer.X, outer.Y);
    Frame->update();
}

void QtWindowServices::MoveField(Rect inClient) {
    if (FieldView) FieldView->setGeometry(inClient.X, inClient.Y, inClient.Width, inClient.Height);
}

bool QtWindowServices::FrameMinimised() { return Frame && Frame->isMinimized(); }

// Set on the native window, which applies it at once; setting the widget's own flag
// would hide the window. The widget's flags are kept in step without telling anyone.
void QtWindowServices::SetFrameTopMost(bool topMost) {
    if (!Frame) return;
    Qt::WindowFlags flags = Frame->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    Frame->overrideWindowFlags(flags);
    if (QWindow* window = Frame->windowHandle()) window->setFlag(Qt::WindowStaysOnTopHint, topMost);
}

void QtWindowServices::InvalidateField() {
    if (FieldView) FieldView->InvalidateAll();
}

Point QtWindowServices::FieldToScreen(Point client) {
    if (!FieldView) return client;
    const QPoint at = FieldView->mapToGlobal(QPoint(client.X, client.Y));
    return {at.x(), at.y()};
}

void QtWindowServices::CreateFieldWindow(Rect inClient) {
    if (!Frame || FieldView) return;
    FieldView = new FieldWidget(&Frame->Client());
    FieldView->Events = FieldHandlers;
    FieldView->setGeometry(inClient.X, inClient.Y, inClient.Width, inClient.Height);
    FieldView->show();
    Owners.Field = FieldView.data();
}

Canvas& QtWindowServices::FieldCanvas() { return FieldView ? FieldView->FieldCanvas() : Nowhere; }

// The widgets go once the event that asked for this is done: it may be the frame's own
// close event, still running one of the frame's callbacks. Hidden, they get no input.
void QtWindowServices::DestroyFrame() {
    if (!Frame) return;
    Frame->hide();
    Frame->deleteLater();
    Frame.clear();
    FieldView.clear();
    Owners.Frame.clear();
    Owners.FrameClient.clear();
    Owners.Field.clear();
}

void QtWindowServices::PostQuit(int32_t exitCode) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

}  // namespace zarn
