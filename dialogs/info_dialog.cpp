/*
 * Ends a text dialog with result 0 on OK or Cancel, and returns false for other commands, leaving
 * the dialog open.
 */
#include "dialogs/info_dialog.h"

#include "platform/message_boxes.h"

namespace zarn {

bool CloseOnOkOrCancel(DialogContext& dialog, int32_t id) {
    if (id != IdOk && id != IdCancel) return false;
    dialog.End(0);
    return true;
}

bool InfoDialogProc::OnInit(DialogContext&) { return true; }

bool InfoDialogProc::OnCommand(DialogContext& dialog, int32_t id) { return CloseOnOkOrCancel(dialog, id); }

}  // namespace zarn
