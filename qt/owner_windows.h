#pragma once
// Which widget stands for each Owner: the parent of a message box or dialog, and the
// client area a dialog is placed from.
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "platform/owner.h"

namespace zarn {

struct OwnerWindows {
    QPointer<QWidget> Frame;        // the top-level window
    QPointer<QWidget> FrameClient;  // its area below the menu bar
    QPointer<QWidget> Field;
    // The frame draws its own caption (native Wayland), and so do the dialogs it owns.
    bool OwnCaptions = false;
};

// Owner::Dialog is the modal dialog that is running; a missing field or dialog falls
// back to the frame, and no frame at all gives no parent.
QWidget* OwnerWidget(const OwnerWindows& owners, Owner owner);

// The top-left of the owner's client area on the screen.
QPoint OwnerClientOrigin(const OwnerWindows& owners, Owner owner);

}  // namespace zarn
