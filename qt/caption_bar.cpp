#include "qt/caption_bar.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWindow>

#include "res/texts.h"

namespace zarn {

namespace {

constexpr int Margin = 4;

QString TextOf(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QToolButton* CaptionButton(QWidget& bar, QStyle::StandardPixmap picture, const QString& tip) {
    auto* button = new QToolButton(&bar);
    button->setIcon(bar.style()->standardIcon(picture, nullptr, &bar));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);  // the keys belong to the game
    return button;
}

}  // namespace

CaptionBar::CaptionBar(QWidget& window, CaptionKind kind)
    : QWidget(&window),
      Window(window),
      Kind(kind),
      Minimise(kind == CaptionKind::Frame ? CaptionButton(*this, QStyle::SP_TitleBarMinButton, TextOf(texts::caption::Minimise))
                                          : nullptr),
      Close(CaptionButton(*this, QStyle::SP_TitleBarCloseButton, TextOf(texts::caption::Close))) {
    setFocusPolicy(Qt::NoFocus);
    if (Minimise) connect(Minimise, &QToolButton::clicked, this, [this] { Window.showMinimized(); });
    // Closing asks the frame as the desktop's close button does.
    connect(Close, &QToolButton::clicked, this, [this] { Window.close(); });
    Window.installEventFilter(this);
}

// Asked as the system figures ask it, so the two cannot part.
int CaptionBar::Height() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

int CaptionBar::IconSide() const { return Kind == CaptionKind::Frame ? height() - 2 * Margin : 0; }

QRect CaptionBar::TitleRect() const {
    const int icon = IconSide();
    const int left = icon > 0 ? Margin + icon + Margin : 2 * Margin;
    const int right = (Minimise ? Minimise : Close)->x();
    return {left, 0, std::max(0, right - Margin - left), height()};
}

QString CaptionBar::ShownTitle() const {
    return fontMetrics().elidedText(Window.windowTitle(), Qt::ElideRight, TitleRect().width());
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::ActivationChange:
        update();
        break;
    case QEvent::Resize:
        // A dialog sizes itself after its content; the bar spans whatever it came to.
        if (watched == &Window && Kind == CaptionKind::Dialog) {
            setGeometry(0, 0, Window.width(), Height());
            raise();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CaptionBar::resizeEvent(QResizeEvent*) {
    const int side = height() - 2;
    Close->setGeometry(width() - 1 - side, 1, side, side);
    if (Minimise) Minimise->setGeometry(Close->x() - side, 1, side, side);
}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool active = Window.isActiveWindow();
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    painter.fillRect(rect(), palette().color(group, QPalette::Window).darker(active ? 125 : 108));
    painter.setPen(palette().color(group, QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);

    if (const int icon = IconSide(); icon > 0) Window.windowIcon().paint(&painter, Margin, Margin, icon, icon);
    // The score is read here also while another window has the focus: the text keeps
    // its full colour, only the bar's shade tells the two states apart.
    painter.setPen(palette().color(group, QPalette::WindowText));
    painter.drawText(TitleRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ShownTitle());
}

// The compositor moves the window; it tells the program nothing of where to.
void CaptionBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (QWindow* handle = Window.windowHandle()) handle->startSystemMove();
}

void GiveOwnCaption(QWidget& window) {
    // Frameless keeps every decoration away, the compositor's and Qt's own, whose
    // maximise button a window of fixed size has no use for; the close hint is what
    // Qt asks before closing it.
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint);
    auto* bar = new CaptionBar(window, CaptionKind::Dialog);
    const int height = CaptionBar::Height();
    if (window.layout() != nullptr) {
        QMargins margins = window.contentsMargins();
        margins.setTop(margins.top() + height);
        window.setContentsMargins(margins);
    } else {
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != bar) child->move(child->pos() + QPoint(0, height));
        }
        if (window.minimumSize() == window.maximumSize()) {
            window.setFixedSize(window.width(), window.height() + height);
        } else {
            window.resize(window.width(), window.height() + height);
        }
    }
    bar->setGeometry(0, 0, window.width(), height);
    bar->raise();
}

CaptionBar* OwnCaptionOf(const QWidget& window) {
    for (QObject* child : window.children()) {
        if (auto* bar = dynamic_cast<CaptionBar*>(child)) return bar;
    }
    return nullptr;
}

}  // namespace zarn
