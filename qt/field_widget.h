#pragma once
// The field: a child widget that shows its backing image and reports clicks and
// dropped files. It never takes the keyboard focus; keys go to the frame.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/window_events.h"
#include "qt/image_canvas.h"

namespace zarn {

class FieldWidget final : public QWidget {
public:
    explicit FieldWidget(QWidget* parent);

    Canvas& FieldCanvas() { return DrawingCanvas; }
    // The next paint has the core draw the whole field anew.
    void InvalidateAll();
    const QImage& BackingImage() const { return Backing; }

    FieldEvents Events;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FitBacking();

    QImage Backing;
    ImageCanvas DrawingCanvas;
    bool WholePaintDue = true;
};

// The local files among dropped URLs, in their order, as the system names them.
std::vector<std::string> LocalFilesOf(const QList<QUrl>& urls);

}  // namespace zarn
