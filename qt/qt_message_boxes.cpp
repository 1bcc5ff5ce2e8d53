/*
 * Shows a modal message box from a style value: the low four bits pick a row of the button table,
 * the next four the icon, and the button that ends the box is turned back into an Id answer.
 */
#include "qt/qt_message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "qt/caption_bar.h"

namespace zarn {

namespace {

constexpr uint32_t ButtonMask = 0x0F;
constexpr uint32_t IconMask = 0xF0;

struct ButtonSet {
    uint32_t Style;
    QMessageBox::StandardButton First;   // the default button
    QMessageBox::StandardButton Second;  // NoButton when the set has one button
};

// Escape and the close box answer with the set's last button, as IDCANCEL does, or
// with OK when OK stands alone.
constexpr ButtonSet ButtonSets[] = {
    {MbOk, QMessageBox::Ok, QMessageBox::NoButton},
    {MbOkCancel, QMessageBox::Ok, QMessageBox::Cancel},
    {MbRetryCancel, QMessageBox::Retry, QMessageBox::Cancel},
};

int32_t AnswerOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Cancel: return IdCancel;
    case QMessageBox::Retry: return IdRetry;
    default: return IdOk;
    }
}

}  // namespace

int32_t QtMessageBoxes::Show(Owner owner, std::string_view text, std::string_view caption, uint32_t style) {
    ButtonSet set = ButtonSets[0];
    // A button value missing from the table keeps the first row, so the box still gets an OK
    // button.
    for (const ButtonSet& candidate : ButtonSets) {
        if (candidate.Style == (style & ButtonMask)) set = candidate;
    }
    QMessageBox box(OwnerWidget(Owners, owner));
    box.setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    // Left to itself, Qt guesses the format and would render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // The whole icon field is compared, so any other icon value shows none.
    box.setIcon((style & IconMask) == MbIconExclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    QPushButton* first = box.addButton(set.First);
    QPushButton* last = first;
    if (set.Second != QMessageBox::NoButton) last = box.addButton(set.Second);
    box.setDefaultButton(first);
    box.setEscapeButton(last);
    if (Owners.OwnCaptions) GiveOwnCaption(box);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // With no button clicked, the answer is the one Escape gives: IdCancel for MbRetryCancel, IdOk
    // for MbOk.
    if (clicked == nullptr) return AnswerOf(box.standardButton(last));
    return AnswerOf(box.standardButton(clicked));
}

}  // namespace zarn
