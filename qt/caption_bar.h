#pragma once
// A caption drawn by the frame itself, for desktops whose own does not fit the frame.
// Under native Wayland the window's decoration is Qt's: it centres the title over the
// whole bar and cuts it at the buttons, so on a frame as narrow as ours the score, the
// caption's whole point during a game, is lost ("初級 - (" at 32-pixel cells), and it
// offers a maximise button to a frame of fixed size. This bar gives the title all the
// width that the icon and the two buttons leave, and moves, minimises and closes the
// window through the compositor.
#include <QToolButton>
#include <QWidget>

namespace zarn {

// What the caption offers besides its title: the frame has an icon and a minimise
// button, a dialog neither, as on the desktops the game comes from.
enum class CaptionKind { Frame, Dialog };

class CaptionBar final : public QWidget {
public:
    explicit CaptionBar(QWidget& window, CaptionKind kind = CaptionKind::Frame);

    // The style's caption height: the layout's fit test counts the same figure.
    static int Height();
    // Where the title goes, and the title as it is drawn there.
    QRect TitleRect() const;
    QString ShownTitle() const;
    QToolButton* MinimiseButton() const { return Minimise; }  // null on a dialog's
    QToolButton* CloseButton() const { return Close; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int IconSide() const;  // 0 without an icon

    QWidget& Window;
    const CaptionKind Kind;
    QToolButton* Minimise;
    QToolButton* Close;
};

// Gives a dialog or message box the frame's own caption where the frame draws its own
// (see FrameCaption): no decoration from elsewhere, the bar on top, and the window's
// content moved below it, by its layout's margin or, without a layout, by moving its
// controls and growing it. Call before it is shown.
void GiveOwnCaption(QWidget& window);
// The caption bar GiveOwnCaption gave `window`, or null.
CaptionBar* OwnCaptionOf(const QWidget& window);

}  // namespace zarn
