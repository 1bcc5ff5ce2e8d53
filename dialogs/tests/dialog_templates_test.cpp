#include <gtest/gtest.h>

#include "dialogs/tests/dialog_outline.h"
#include "platform/testing/golden_file.h"
#include "res/hiscore_dialog.h"
#include "res/info_dialogs.h"

namespace zarn {
namespace {

// Every control of every dialog, its id, text and place, as one reviewed file a dialog.
TEST(DialogTemplates, EachIsItsGolden) {
    const struct {
        const char* Golden;
        const DialogTemplate& Dialog;
    } dialogs[] = {
        {"dialogs/tests/golden/high_scores.txt", HighScoreDialogTemplate()},
        {"dialogs/tests/golden/how_to_play.txt", PlayDialogTemplate()},
        {"dialogs/tests/golden/tips.txt", InfoDialogTemplate()},
        {"dialogs/tests/golden/version.txt", VersionDialogTemplate()},
    };
    for (const auto& each : dialogs) EXPECT_TRUE(testing::MatchesGolden(each.Golden, testing::DialogOutline(each.Dialog)));
}

}  // namespace
}  // namespace zarn
