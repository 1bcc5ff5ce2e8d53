/*
 * Resolves an Owner to a parent widget or to a screen point for placing. Both prefer the running
 * modal or the field, but placing falls back to the frame's client area before the frame itself.
 */
#include "qt/owner_windows.h"

#include <QApplication>

namespace zarn {

namespace {
QWidget* ClientOf(const OwnerWindows& owners, Owner owner) {
    switch (owner) {
    case Owner::Field:
        // A QPointer turns null when its widget is deleted, so a destroyed field falls through.
        if (owners.Field) return owners.Field;
        break;
    case Owner::Dialog:
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
        break;
    case Owner::Frame:
        break;
    }
    if (owners.FrameClient) return owners.FrameClient;
    return owners.Frame;
}
}  // namespace

QWidget* OwnerWidget(const OwnerWindows& owners, Owner owner) {
    if (owner == Owner::Dialog) {
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    }
    if (owner == Owner::Field && owners.Field) return owners.Field;
    return owners.Frame;
}

QPoint OwnerClientOrigin(const OwnerWindows& owners, Owner owner) {
    QWidget* client = ClientOf(owners, owner);
    return client ? client->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
}

}  // namespace zarn
