/*
 * Checks the help dialogs without a window: procedures are called directly and a recorder keeps
 * what they set. The memory figures are tested first as plain texts from FormatMemory, then as the
 * items VersionDialogProc fills in on opening. The closing rules are run through the common base
 * class, so both procedures must meet the same ones.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/info_dialog.h"
#include "dialogs/tests/dialog_recorder.h"
#include "dialogs/version_dialog.h"
#include "platform/testing/fake_system.h"

namespace zarn {
namespace {

constexpr uint64_t KB = 1024;
constexpr uint64_t MB = 1024 * KB;
constexpr uint64_t GB = 1024 * MB;

TEST(VersionDialog, MemoryFiguresInKilobytesAndPercent) {
    struct Case {
        uint64_t Total;
        uint64_t Available;
        const char* TotalText;
        const char* FreeText;
        const char* InUseText;
    };
    // Kilobytes and percent are cut, not rounded: 8 GB free of 24 GB leaves 16 in use, 66.67
    // percent, shown as 66. With 16 MB + 1023 bytes and 1023 free, the spare bytes vanish from
    // both sizes but keep the share just under 100, hence 99. The last three rows guard against
    // dividing by a zero total, subtracting a larger free figure from the total, and overflowing
    // when a huge figure is scaled to percent.
    const Case cases[] = {
        {16 * MB, 4 * MB, "16,384 KB", "4,096 KB", "75 %"},
        {256 * MB, 64 * MB, "262,144 KB", "65,536 KB", "75 %"},
        {640 * KB, 640 * KB, "640 KB", "640 KB", "0 %"},
        {16 * MB, 0, "16,384 KB", "0 KB", "100 %"},
        {16 * MB + 1023, 1023, "16,384 KB", "0 KB", "99 %"},  // all rounded down
        // More than 4 GB shows its true size, not the size modulo 4 GB.
        {24 * GB, 8 * GB, "25,165,824 KB", "8,388,608 KB", "66 %"},
        {5 * GB, 5 * GB - 1, "5,242,880 KB", "5,242,879 KB", "0 %"},
        // Figures no system should give still make texts, not a crash or a wrap.
        {0, 0, "0 KB", "0 KB", "0 %"},
        {4 * MB, 16 * MB, "4,096 KB", "16,384 KB", "0 %"},
        {UINT64_MAX, 0, "18,014,398,509,481,983 KB", "0 KB", "100 %"},
    };
    for (const Case& c : cases) {
        MemoryTexts texts = FormatMemory({c.Total, c.Available}, ",");
        EXPECT_EQ(texts.Total, c.TotalText) << c.Total;
        EXPECT_EQ(texts.Free, c.FreeText) << c.Total;
        EXPECT_EQ(texts.InUse, c.InUseText) << c.Total;
    }
}

TEST(VersionDialog, OpeningFillsTheThreeFieldsWithTheUsersSeparator) {
    struct Case {
        std::optional<std::string> Separator;
        const char* Total;
        const char* Free;
    };
    const Case cases[] = {
        {std::nullopt, "25,165,824 KB", "6,291,456 KB"},
        {".", "25.165.824 KB", "6.291.456 KB"},
        {"", "25165824 KB", "6291456 KB"},
        {"\u00a0", "25\u00a0165\u00a0824 KB", "6\u00a0291\u00a0456 KB"},
    };
    for (const Case& c : cases) {
        testing::FakeSystem system;
        // 24 GB is 25,165,824 KB; with 6 GB free, 18 of 24 are in use, which is 75 percent.
        system.MemoryFigures = {24 * GB, 6 * GB};
        system.Separator = c.Separator;
        testing::DialogRecorder dialog;
        VersionDialogProc procedure(system);

        EXPECT_TRUE(procedure.OnInit(dialog));
        // Items 223, 224 and 225 are the total, free and in-use fields of the version template, so
        // the numbers must change in both places together.
        EXPECT_EQ(dialog.Text(223), c.Total);
        EXPECT_EQ(dialog.Text(224), c.Free);
        EXPECT_EQ(dialog.Text(225), "75 %");  // never grouped
        EXPECT_EQ(dialog.EndCalls, 0);
    }
}

TEST(HelpDialogs, OkAndCancelCloseWithZeroNothingElseDoes) {
    testing::FakeSystem system;
    InfoDialogProc info;
    VersionDialogProc version(system);
    // The casts give both pointers the base type, which the braced list needs to have a single
    // element type.
    for (DialogProcedure* procedure : {static_cast<DialogProcedure*>(&info), static_cast<DialogProcedure*>(&version)}) {
        // The refused ids include the neighbours of OK and Cancel, and 223, which is a text field
        // and not a button.
        for (int32_t id : {0, 3, 4, 5, 19, 223, -1}) {
            testing::DialogRecorder dialog;
            EXPECT_FALSE(procedure->OnCommand(dialog, id)) << id;
            EXPECT_EQ(dialog.EndCalls, 0) << id;
        }
        for (int32_t id : {1, 2}) {
            testing::DialogRecorder dialog;
            EXPECT_TRUE(procedure->OnCommand(dialog, id)) << id;
            EXPECT_EQ(dialog.EndCalls, 1) << id;
            // The result is 0 for both buttons, not the id of the one pressed.
            EXPECT_EQ(dialog.Result, 0) << id;
        }
    }
}

TEST(HelpDialogs, TextDialogsOpenAsTheyAreWrittenAndFocusOk) {
    InfoDialogProc info;
    testing::DialogRecorder dialog;
    EXPECT_TRUE(info.OnInit(dialog));
    EXPECT_TRUE(dialog.Items.empty());
    // The recorder's title is optional, so this tells a title never set from one set to an empty
    // text.
    EXPECT_FALSE(dialog.Title.has_value());
}

}  // namespace
}  // namespace zarn
