#pragma once
#include <QFont>
#include <QIcon>

#include "platform/dialogs.h"
#include "qt/owner_windows.h"

namespace zarn {

// Modal dialogs from templates, in the dialog font, placed from the owner's client
// area. Their exec loop keeps delivering timers.
class QtDialogs final : public Dialogs {
public:
    QtDialogs(const OwnerWindows& owners, const QFont& font, const QIcon& icon)
        : Owners(owners), Font(font), Icon(icon) {}
    int32_t Run(Owner owner, const DialogTemplate& dialog, DialogProcedure& procedure) override;

private:
    const OwnerWindows& Owners;
    QFont Font;
    QIcon Icon;
};

}  // namespace zarn
