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

class CaptionBar final : public QWidget {
public:
    explicit CaptionBar(QWidget& window);

    // The style's caption height: the layout's fit test counts the same figure.
    static int Height();
    // Where the title goes, and the title as it is drawn there.
    QRect TitleRect() const;
    QString ShownTitle() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget& Window;
    QToolButton* Minimise;
    QToolButton* Close;
};

}  // namespace zarn
