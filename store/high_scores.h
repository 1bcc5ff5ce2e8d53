#pragma once
// The two high-score tables: entering a finished game and the dialog that shows them.
#include <cstdint>

#include "state/app.h"
#include "platform/dialogs.h"
#include "platform/owner.h"

namespace zarn {

// Enters `score` into the row of `level` in the table of the white-block option, below
// any equal scores, writing the places that changed from the last upwards. The row is
// read afresh and written back in one step of the store, so the row in memory (and the
// dialog after it) becomes the stored row with this score merged in. Sets
// HighlightPlace to the new place; a score that does not enter writes nothing.
void InsertHighScore(App& app, int32_t level, int32_t score);

// The procedure of ZN_HISCORE: shows the table of the white-block option, the star on
// the entry the last game made and that game's score; Reset empties the table on show.
class HighScoreDialogProc final : public DialogProcedure {
public:
    explicit HighScoreDialogProc(App& app) : TheApp(app) {}
    bool OnInit(DialogContext& dialog) override;
    bool OnCommand(DialogContext& dialog, int32_t id) override;

private:
    void ResetTable(DialogContext& dialog);
    App& TheApp;
};

// Runs ZN_HISCORE modally through app.Os.Dialog; returns when it closes.
void ShowHighScoreDialog(App& app, Owner owner);

}  // namespace zarn
