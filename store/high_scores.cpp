#include "store/high_scores.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/message_boxes.h"
#include "res/hiscore_dialog.h"
#include "store/settings_ops.h"
#include "store/store_layout.h"

namespace zarn {

namespace {

constexpr char Star[] = "☆ ";

int TableInUse(const App& app) { return HasFlag(app, WhiteBlock) ? 1 : 0; }

KeyHandle TableKey(const App& app) {
    return TableInUse(app) == 1 ? app.Keys.UseWhiteKey : app.Keys.NotWhiteKey;
}

// Enters the score below any equal ones; the place it took, or PlaceCount when it did
// not enter.
int32_t EnterScore(uint32_t (&row)[PlaceCount], int32_t score) {
    int32_t place = 0;
    // Signed, as the scores were always compared; an equal score ranks below.
    while (place < PlaceCount && static_cast<int32_t>(row[place]) >= score) ++place;
    for (int32_t i = PlaceCount - 1; i > place; --i) row[i] = row[i - 1];
    if (place < PlaceCount) row[place] = static_cast<uint32_t>(score);
    return place;
}

}  // namespace

void InsertHighScore(App& app, int32_t level, int32_t score) {
    if (level < 0 || level >= LevelCount) return;
    uint32_t (&row)[PlaceCount] = app.HighScores[TableInUse(app)][level];
    std::string_view names[PlaceCount];
    for (int32_t i = 0; i < PlaceCount; ++i) names[i] = HighScoreName(level, i);
    int32_t place = PlaceCount;
    bool entered = false;
    // The row as it is stored now, not as this copy loaded it: another copy of the game
    // may have entered its own scores since, and must not lose them to ours.
    auto enter = [&](const std::vector<std::optional<std::string>>& current) {
        for (int32_t i = 0; i < PlaceCount; ++i) {
            if (std::optional<uint32_t> stored = DwordFromData(current[i])) row[i] = *stored;
        }
        place = EnterScore(row, score);
        entered = true;
        std::vector<ValueWrite> writes;
        for (int32_t i = PlaceCount - 1; i >= place; --i) writes.push_back({std::string(names[i]), RegDword, DataOfDword(row[i])});
        return writes;
    };
    KeyHandle key = TableKey(app);
    if (key) app.Os.Store->UpdateValues(key, names, enter);
    // A store that could not be read or locked: the score counts for this run.
    if (!entered) place = EnterScore(row, score);
    if (place < PlaceCount) app.HighlightPlace = place;
}

bool HighScoreDialogProc::OnInit(DialogContext& dialog) {
    dialog.SetTitle(HasFlag(TheApp, WhiteBlock) ? "ハイスコア - 白あり" : "ハイスコア - 白なし");
    const uint32_t (&table)[LevelCount][PlaceCount] = TheApp.HighScores[TableInUse(TheApp)];
    for (int32_t level = 0; level < LevelCount; ++level) {
        for (int32_t place = 0; place < PlaceCount; ++place) {
            bool starred = level == TheApp.Game.Level && place == TheApp.HighlightPlace;
            std::string text = (starred ? Star : "") + std::to_string(table[level][place]);
            dialog.SetItemText(HiscoreGridId(level, place), text);
        }
    }
    dialog.SetItemText(HiscoreLastScoreId, std::to_string(TheApp.LastScore));
    return true;
}

bool HighScoreDialogProc::OnCommand(DialogContext& dialog, int32_t id) {
    if (id == IdOk || id == IdCancel) {
        TheApp.HighlightPlace = -1;
        TheApp.LastScore = 0;
        dialog.End(0);
        return true;
    }
    if (id == HiscoreResetId) {
        int32_t answer = TheApp.Os.Box->Show(Owner::Dialog, "リセットしますか？", TheApp.BaseTitle,
                                             MbOkCancel | MbIconExclamation);
        if (answer == IdOk) ResetTable(dialog);
        return true;
    }
    return false;
}

void HighScoreDialogProc::ResetTable(DialogContext& dialog) {
    uint32_t (&table)[LevelCount][PlaceCount] = TheApp.HighScores[TableInUse(TheApp)];
    KeyHandle key = TableKey(TheApp);
    for (int32_t level = 0; level < LevelCount; ++level) {
        for (int32_t place = 0; place < PlaceCount; ++place) {
            table[level][place] = 0;
            dialog.SetItemText(HiscoreGridId(level, place), "0");
            WriteDword(*TheApp.Os.Store, key, HighScoreName(level, place), 0);
        }
    }
}

void ShowHighScoreDialog(App& app, Owner owner) {
    HighScoreDialogProc procedure(app);
    app.Os.Dialog->Run(owner, HighScoreDialogTemplate(), procedure);
}

}  // namespace zarn
