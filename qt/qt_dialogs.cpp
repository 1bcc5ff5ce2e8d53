/*
 * Runs a template dialog modally over its owner: the window lives only for this call, and its own
 * result is returned.
 */
#include "qt/qt_dialogs.h"

#include "qt/caption_bar.h"
#include "qt/template_dialog.h"

namespace zarn {

int32_t QtDialogs::Run(Owner owner, const DialogTemplate& dialog, DialogProcedure& procedure) {
    TemplateDialog window(dialog, Font, Icon, OwnerWidget(Owners, owner));
    if (Owners.OwnCaptions) GiveOwnCaption(window);
    window.PlaceFrom(OwnerClientOrigin(Owners, owner));
    return window.Run(procedure);
}

}  // namespace zarn
