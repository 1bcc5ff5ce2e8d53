#pragma once
// The dialog of the two high-score tables, after a game and from the menu.
#include <cstdint>

#include "platform/dialogs.h"
#include "platform/owner.h"
#include "session/session.h"

namespace zarn {

// The procedure of ZN_HISCORE: shows the table of the white-block option, the star on
// the entry the last game made and that game's score; its ﾘｾｯﾄ button empties the table on show.
class HighScoreDialogProc final : public DialogProcedure {
public:
    explicit HighScoreDialogProc(Session& session) : TheSession(session) {}
    bool OnInit(DialogContext& dialog) override;
    bool OnCommand(DialogContext& dialog, int32_t id) override;

private:
    void EmptyTable(DialogContext& dialog);
    Session& TheSession;
};

// Runs ZN_HISCORE modally through session.Os.Dialogs; returns when it closes.
void ShowHighScoreDialog(Session& session, Owner owner);

}  // namespace zarn
