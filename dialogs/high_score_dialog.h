#pragma once
// The dialog of the two high-score tables, after a game and from the menu.
#include <cstdint>

#include "platform/dialogs.h"
#include "platform/owner.h"
#include "session/session.h"
#include "store/high_scores.h"

namespace zarn {

// The procedure of ZN_HISCORE: shows the table of the white-block option, the star on
// the entry the last game made and that game's score; its ﾘｾｯﾄ button empties the table on show.
class HighScoreDialogProc final : public DialogProcedure {
public:
    HighScoreDialogProc(MessageBoxes& boxes, Registry& store, HighScoreParts table, const GameSettings& game)
        : Boxes(boxes), Store(store), Table(table), Game(game) {}
    bool OnInit(DialogContext& dialog) override;
    bool OnCommand(DialogContext& dialog, int32_t id) override;

private:
    void EmptyTable(DialogContext& dialog);
    MessageBoxes& Boxes;
    Registry& Store;
    HighScoreParts Table;
    const GameSettings& Game;  // the star is on the row of the level in play
};

// Runs ZN_HISCORE modally through os.Dialogs; returns when it closes.
void ShowHighScoreDialog(const Services& os, HighScoreParts table, const GameSettings& game, Owner owner);

}  // namespace zarn
