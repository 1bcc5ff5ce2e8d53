#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/geometry.h"
#include "platform/message_boxes.h"
#include "res/info_dialogs.h"
#include "res/level_table.h"  // the level rows, and through them the rules' first colours

namespace zarn {
namespace {

// The texts and places themselves are the dialogs' goldens (dialog_templates_test.cpp);
// these are the rules that hold whatever the lines say.

// A text dialog is its lines ten units apart, as high as they need, and OK.
TEST(InfoDialogTemplates, TextDialogsStackTheirLinesAndGrowWithThem) {
    for (const DialogTemplate* dialog : {&PlayDialogTemplate(), &InfoDialogTemplate()}) {
        SCOPED_TRACE(dialog->Name);
        ASSERT_GE(dialog->Controls.size(), 2u);
        const int32_t lines = static_cast<int32_t>(dialog->Controls.size()) - 1;
        EXPECT_EQ((Rect{dialog->X, dialog->Y, dialog->Width, dialog->Height}), (Rect{10, 10, 220, 10 * lines + 10}));
        for (int32_t n = 0; n < lines; ++n) {
            const ControlTemplate& line = dialog->Controls[n];
            SCOPED_TRACE("line " + std::to_string(n + 1));
            EXPECT_EQ(line.Kind, ControlKind::Text);
            EXPECT_FALSE(line.Text.empty());
            EXPECT_EQ(line.Alignment, Align::Left);
            EXPECT_EQ((Rect{line.X, line.Y, line.Width, line.Height}), (Rect{5, 5 + 10 * n, 220, 8}));
        }
        const ControlTemplate& ok = dialog->Controls.back();
        EXPECT_EQ(ok.Kind, ControlKind::DefaultButton);
        EXPECT_EQ(ok.Id, IdOk);
    }
}

// The tips end on a line per level, its name and its colours, most frequent first: the
// first colours of the level and the one a game gains.
TEST(InfoDialogTemplates, TipsEndOnALinePerLevelWithOneColourMoreThanItStartsWith) {
    const DialogTemplate& dialog = InfoDialogTemplate();
    ASSERT_GT(dialog.Controls.size(), static_cast<size_t>(LevelCount));
    const size_t first = dialog.Controls.size() - 1 - LevelCount;
    for (int32_t level = 0; level < LevelCount; ++level) {
        const std::string& line = dialog.Controls[first + level].Text;
        SCOPED_TRACE(line);
        const std::string lead = std::string("\u3000\u3000") + LevelTable[level].Name + ":\u3000緑";
        EXPECT_EQ(line.rfind(lead, 0), 0u);
        int32_t colours = 1;
        for (size_t at = line.find(" > "); at != std::string::npos; at = line.find(" > ", at + 1)) ++colours;
        EXPECT_EQ(colours, std::min(LevelRules[level].InitialColourCount + 1, 7));
    }
}

}  // namespace
}  // namespace zarn
