/*
 * Fills a grid of levels by places from the score table the options select, then answers its
 * buttons. ShowHighScoreDialog keeps the procedure on its stack for one modal run; OnInit writes
 * the fields, and OnCommand ends the dialog or, once confirmed, empties the table.
 */
#include "dialogs/high_score_dialog.h"

#include <string>

#include "platform/message_boxes.h"
#include "res/hiscore_dialog.h"
#include "res/texts.h"
#include "store/high_scores.h"

namespace zarn {

bool HighScoreDialogProc::OnInit(DialogContext& dialog) {
    dialog.SetTitle(HasFlag(Table.Options, WhiteBlock) ? texts::high_score::TitleWithWhite
                                                       : texts::high_score::TitleWithoutWhite);
    const uint32_t (&table)[LevelCount][PlaceCount] = Table.Scores.HighScores[HighScoreTableInUse(Table.Options)];
    for (int32_t level = 0; level < LevelCount; ++level) {
        for (int32_t place = 0; place < PlaceCount; ++place) {
            // Both must match, so at most one cell gets the star; a HighlightPlace of -1, set on
            // closing, equals no place.
            bool starred = level == Game.Level && place == Table.Scores.HighlightPlace;
            std::string text = std::string(starred ? texts::high_score::Star : "") + std::to_string(table[level][place]);
            dialog.SetItemText(HiscoreGridId(level, place), text);
        }
    }
    dialog.SetItemText(HiscoreLastScoreId, std::to_string(Table.Scores.LastScore));
    return true;
}

bool HighScoreDialogProc::OnCommand(DialogContext& dialog, int32_t id) {
    if (id == IdOk || id == IdCancel) {
        Table.Scores.HighlightPlace = -1;
        Table.Scores.LastScore = 0;
        dialog.End(0);
        return true;
    }
    if (id == HiscoreResetId) {
        int32_t answer =
            Boxes.Show(Owner::Dialog, texts::high_score::ResetQuestion, Table.Options.BaseTitle, MbOkCancel | MbIconExclamation);
        // Any answer but OK leaves the scores alone, and the dialog stays open either way.
        if (answer == IdOk) EmptyTable(dialog);
        return true;
    }
    return false;
}

void HighScoreDialogProc::EmptyTable(DialogContext& dialog) {
    EmptyHighScoreTable(Store, Table);
    // The cells on show still hold the old text, so each is rewritten; the plain zero also wipes
    // the star, while the last score stays.
    for (int32_t level = 0; level < LevelCount; ++level) {
        for (int32_t place = 0; place < PlaceCount; ++place) dialog.SetItemText(HiscoreGridId(level, place), "0");
    }
}

void ShowHighScoreDialog(const Services& os, HighScoreParts table, const GameSettings& game, Owner owner) {
    HighScoreDialogProc procedure(*os.MessageBoxes, *os.Registry, table, game);
    os.Dialogs->Run(owner, HighScoreDialogTemplate(), procedure);
}

}  // namespace zarn
