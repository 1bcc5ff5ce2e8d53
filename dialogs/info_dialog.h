#pragma once
// The procedure of the two text dialogs, how to play (ZN_PLAY) and tips (ZN_INFO):
// nothing to fill in, OK or Escape closes.
#include "platform/dialogs.h"

namespace zarn {

class InfoDialogProc final : public DialogProcedure {
public:
    bool OnInit(DialogContext& dialog) override;
    bool OnCommand(DialogContext& dialog, int32_t id) override;
};

// OK (Enter) and Cancel (Escape, the close box) end a dialog of the help menu with 0;
// false for any other command.
bool CloseOnOkOrCancel(DialogContext& dialog, int32_t id);

}  // namespace zarn
