#include "qt/field_widget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <cmath>

namespace zarn {

FieldWidget::FieldWidget(QWidget* parent) : QWidget(parent), DrawingCanvas(Backing) {
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the backing image
    DrawingCanvas.OnChanged = [this](const QRect& changed) { update(changed); };
    FitBacking();
}

void FieldWidget::InvalidateAll() {
    WholePaintDue = true;
    update();
}

// The backing image holds one pixel per device pixel, so the field stays crisp on
// screens that scale.
void FieldWidget::FitBacking() {
    const qreal ratio = devicePixelRatioF();
    const QSize device(DeviceEdge(width(), ratio), DeviceEdge(height(), ratio));
    if (Backing.size() == device && Backing.devicePixelRatio() == ratio) return;
    Backing = QImage(device.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Backing.setDevicePixelRatio(ratio);
    Backing.fill(Qt::black);
    WholePaintDue = true;
}

void FieldWidget::resizeEvent(QResizeEvent*) {
    FitBacking();
    update();
}

void FieldWidget::paintEvent(QPaintEvent* event) {
    FitBacking();  // the window may have moved to a screen of another scale
    QRect area = event->rect();
    if (WholePaintDue) {
        WholePaintDue = false;
        DrawingCanvas.ReportChanges = false;
        if (Events.OnPaint) Events.OnPaint(DrawingCanvas);
        DrawingCanvas.ReportChanges = true;
        area = rect();
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal ratio = Backing.devicePixelRatio();
    const QRect source(DeviceEdge(area.x(), ratio), DeviceEdge(area.y(), ratio),
                       DeviceEdge(area.right() + 1, ratio) - DeviceEdge(area.x(), ratio),
                       DeviceEdge(area.bottom() + 1, ratio) - DeviceEdge(area.y(), ratio));
    painter.drawImage(QRectF(area), Backing, QRectF(source));
}

void FieldWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !Events.OnLeftButtonDown) return;
    const QPoint at = event->position().toPoint();
    Events.OnLeftButtonDown(at.x(), at.y());
}

void FieldWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton || !Events.OnRightButtonUp) return;
    const QPoint at = event->position().toPoint();
    Events.OnRightButtonUp(at.x(), at.y());
}

std::vector<std::string> LocalFilesOf(const QList<QUrl>& urls) {
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const QString file = url.toLocalFile();
        if (!file.isEmpty()) paths.push_back(QFile::encodeName(file).toStdString());
    }
    return paths;
}

void FieldWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && !LocalFilesOf(event->mimeData()->urls()).empty()) {
        event->acceptProposedAction();
    }
}

void FieldWidget::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

// The names are copied and the drop ends with this event; the load, and the message
// boxes it may show, come after, so the program the files came from is not held while
// they are up.
void FieldWidget::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths = LocalFilesOf(event->mimeData()->urls());
    if (paths.empty()) return;
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this,
        [this, paths = std::move(paths)] {
            if (Events.OnDropFiles) Events.OnDropFiles(paths);
        },
        Qt::QueuedConnection);
}

}  // namespace zarn
