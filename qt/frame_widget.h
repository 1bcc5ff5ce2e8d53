#pragma once
// The frame: a fixed-size top-level window with a caption, a minimise and a close
// button, a menu bar, and below it the client area that holds the field. Its events go
// to callbacks; closing it only asks (the core decides and destroys it).
#include <QMenuBar>
#include <QWidget>
#include <functional>

#include "platform/window_events.h"

namespace zarn {

class CaptionBar;

// Who draws the caption: the desktop, or the frame itself where the desktop's own
// would not fit it (see caption_bar.h).
enum class FrameCaption { Desktop, Own };

class FrameWidget final : public QWidget {
public:
    explicit FrameWidget(FrameCaption caption = FrameCaption::Desktop);

    QMenuBar& Bar() { return *MenuBar; }
    QWidget& Client() { return *ClientArea; }
    CaptionBar* OwnCaption() { return Caption; }  // null when the desktop draws it
    int MenuBarHeightFor(int width) const;
    // All that lies above the client area inside the window: the own caption, if any,
    // and the menu bar.
    int TopHeightFor(int width) const;

    FrameEvents Events;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayOut();

    CaptionBar* Caption = nullptr;
    QMenuBar* MenuBar;
    QWidget* ClientArea;
    bool WasMinimised = false;
};

}  // namespace zarn
