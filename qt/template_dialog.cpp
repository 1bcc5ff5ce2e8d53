/*
 * Builds live Qt widgets from a dialog template and passes what the user does to a dialog
 * procedure. The constructor measures the font's dialog units first, because the window size and
 * every control's place are computed from them. Controls with an id go into a map that the text
 * setters search later. Run lends the procedure to the dialog while the modal loop runs; clicks,
 * Enter and reject all reach it through Command. End stores the result that Run hands back.
 */
#include "qt/template_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/message_boxes.h"

namespace zarn {

namespace {

// The size is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int IconSize = 32;  // an icon control takes the icon's own size

}  // namespace

// The template is kept by reference, so it must outlive the dialog: PlaceFrom reads it after
// construction.
TemplateDialog::TemplateDialog(const DialogTemplate& dialog, const QFont& font, const QIcon& icon, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      Template(dialog) {
    setFont(font);
    UnitsInUse = MeasureDialogUnits(font);
    setWindowTitle(QString::fromStdString(dialog.Title));
    setFixedSize(DluToPixels(UnitsInUse, 0, 0, dialog.Width, dialog.Height).size());
    for (const ControlTemplate& control : dialog.Controls) AddControl(control, icon);
}

void TemplateDialog::AddControl(const ControlTemplate& control, const QIcon& icon) {
    const QRect place = DluToPixels(UnitsInUse, control.X, control.Y, control.Width, control.Height);
    QWidget* widget = nullptr;
    switch (control.Kind) {
    case ControlKind::Text: {
        auto* label = new QLabel(this);
        // Left to itself, QLabel guesses the format and would render text that looks like HTML as
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromStdString(control.Text));
        const Qt::Alignment across = control.Alignment == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
        label->setAlignment(across | Qt::AlignTop);
        label->setGeometry(place);
        widget = label;
        break;
    }
    case ControlKind::BlackRect: {
        widget = new QWidget(this);
        // A plain child widget paints no background of its own; this makes it fill itself with the
        // palette's Window colour.
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, Qt::black);
        widget->setPalette(palette);
        widget->setGeometry(place);
        break;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(this);
        label->setPixmap(icon.pixmap(IconSize, IconSize));
        label->setGeometry(place.x(), place.y(), IconSize, IconSize);
        widget = label;
        break;
    }
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(QString::fromStdString(control.Text), this);
        button->setAutoDefault(true);
        button->setDefault(control.Kind == ControlKind::DefaultButton);
        button->setGeometry(place);
        const int32_t id = control.Id;
        connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
        widget = button;
        break;
    }
    }
    // An id of -1 means none, so Item cannot find that control. Of two controls sharing an id, the
    // later one is found.
    if (control.Id != -1) Items[control.Id] = widget;
}

void TemplateDialog::PlaceFrom(QPoint clientOrigin) {
    move(clientOrigin + QPoint(DluToPixelsX(UnitsInUse, Template.X), DluToPixelsY(UnitsInUse, Template.Y)));
}

// Ended is not reset here, so one dialog object serves one Run.
int32_t TemplateDialog::Run(DialogProcedure& procedure) {
    Procedure = &procedure;
    // True from OnInit gives the default button the focus; false leaves the focus as OnInit set
    // it.
    if (procedure.OnInit(*this) && !Ended) {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault()) button->setFocus();
        }
    }
    if (!Ended) exec();
    Procedure = nullptr;
    return Result;
}

QWidget* TemplateDialog::Item(int32_t id) const {
    auto it = Items.find(id);
    return it == Items.end() ? nullptr : it->second;
}

void TemplateDialog::SetTitle(std::string_view title) { setWindowTitle(FromUtf8(title)); }

// An unknown id does nothing, since qobject_cast turns null into null. On an icon's label the text
// would replace the picture.
void TemplateDialog::SetItemText(int32_t id, std::string_view text) {
    QWidget* item = Item(id);
    if (auto* label = qobject_cast<QLabel*>(item)) label->setText(FromUtf8(text));
    if (auto* button = qobject_cast<QPushButton*>(item)) button->setText(FromUtf8(text));
}

void TemplateDialog::End(int32_t result) {
    Ended = true;
    Result = result;
    // While OnInit runs before the dialog is shown, the flag alone is enough: Run then skips exec.
    if (isVisible()) done(result);
}

void TemplateDialog::Command(int32_t id) {
    // Outside Run there is no procedure, and the command is dropped.
    if (Procedure != nullptr) Procedure->OnCommand(*this, id);
}

void TemplateDialog::reject() { Command(IdCancel); }

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button, else the default one, else stands for OK.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            // A disabled focused button does not count, so Enter moves on to an enabled default.
            QPushButton* target = focused && focused->isEnabled() ? focused : nullptr;
            for (QPushButton* button : findChildren<QPushButton*>()) {
                if (!target && button->isDefault() && button->isEnabled()) target = button;
            }
            if (target) {
                target->click();
            } else {
                Command(IdOk);
            }
            // Returning here keeps QDialog's own Enter handling from clicking a button a second
            // time.
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zarn
