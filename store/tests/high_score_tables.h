#pragma once
// Both high-score tables held twice, in memory and in a fake store, as the settings load
// leaves them: the insertion and the dialog that empties them work on the same pair.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/testing/fake_registry.h"
#include "session/session.h"
#include "store/high_scores.h"
#include "store/settings_ops.h"
#include "store/store_layout.h"

namespace zarn::testing {

inline const std::string NotWhite = "Software\\Brenfold\\ZarnGame\\Hiscore\\NotWhite";
inline const std::string UseWhite = "Software\\Brenfold\\ZarnGame\\Hiscore\\UseWhite";

using ScoreRow = std::array<uint32_t, PlaceCount>;

class HighScoreTables : public ::testing::Test {
protected:
    HighScoreTables() {
        TheSession.Os.Registry = &Store;
        KeyHandle root = OpenKey(Store, Store.CurrentUser(), "Software\\Brenfold\\ZarnGame");
        TheSession.Keys.NotWhiteKey = OpenKey(Store, root, "Hiscore\\NotWhite");
        TheSession.Keys.UseWhiteKey = OpenKey(Store, root, "Hiscore\\UseWhite");
        TheSession.Options.BaseTitle = "ZarnGame";
    }
    void SetRow(int table, int level, ScoreRow row) {
        for (int place = 0; place < PlaceCount; ++place) {
            TheSession.Scores.HighScores[table][level][place] = row[place];
            Store.PutDword(table == 0 ? NotWhite : UseWhite, HighScoreName(level, place), row[place]);
        }
    }
    HighScoreParts Table() { return {TheSession.Options, TheSession.Keys, TheSession.Scores}; }
    ScoreRow Row(int table, int level) const {
        ScoreRow row{};
        for (int place = 0; place < PlaceCount; ++place) row[place] = TheSession.Scores.HighScores[table][level][place];
        return row;
    }

    FakeRegistry Store;
    Session TheSession;
};

}  // namespace zarn::testing
