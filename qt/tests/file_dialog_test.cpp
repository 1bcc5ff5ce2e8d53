/*
 * Drives the Qt file dialog over a temporary folder that the fixture fills and makes the current
 * directory. GetOpenFileName blocks in a modal loop, so each test first queues its action with
 * WhenModal, and that action accepts or cancels the dialog from inside the loop. Relative paths
 * given to the dialog resolve against the current directory, which is state of the whole process
 * and is put back after each test.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>

#include "qt/qt_file_dialogs.h"
#include "qt/qt_timers.h"
#include "qt/tests/qt_test_support.h"

namespace zarn {
namespace {

struct FileDialogFixture : ::testing::Test {
    QTemporaryDir Folder;
    // Read while the fixture is constructed, so before SetUp changes the directory.
    QString SavedDirectory = QDir::currentPath();
    OwnerWindows Owners;
    QtFileDialogs Dialogs{Owners};
    OpenFileRequest Request;

    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        // Four names match *.bmp when case is ignored. The other two are decoys: lower.bmpx would
        // slip through a pattern matched only as a prefix.
        for (const char* name : {"lower.bmp", "UPPER.BMP", "Mixed.Bmp", "模様.BMP", "notes.txt", "lower.bmpx"}) {
            QFile file(Folder.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir::setCurrent(Folder.path()));
        Request.Title = "模様の選択";
        Request.FilterName = "ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)";
        Request.FilterPattern = "*.bmp";
        Request.Flags = OfnHideReadOnly | OfnPathMustExist | OfnFileMustExist | OfnNoTestFileCreate;
    }
    void TearDown() override { QDir::setCurrent(SavedDirectory); }
};

// Reads the rows under the view's root index, so only the folder on show counts. The sort goes by
// character code, which makes the result independent of the dialog's own order: M, U, l, then 模.
QStringList ListedFiles(QFileDialog& dialog) {
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    if (list == nullptr) return names;
    QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        names << model->index(row, 0, list->rootIndex()).data().toString();
    }
    names.sort();
    return names;
}

TEST_F(FileDialogFixture, ShowsTheBitmapsOfAnyCaseUnderTheOneFilterAndReturnsTheChoice) {
    std::string path = "UPPER.BMP";
    testing::WhenModal([](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("模様の選択"));
        auto* filter = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->count(), 1);
        EXPECT_EQ(filter->currentText(), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)"));
        // Qt's file system model fills its rows from another thread, so they turn up only as the
        // event loop runs.
        testing::WaitFor([&] { return ListedFiles(dialog).size() >= 4; }, 3000);
        EXPECT_EQ(ListedFiles(dialog), (QStringList{"Mixed.Bmp", "UPPER.BMP", "lower.bmp", "模様.BMP"}));
        EXPECT_EQ(dialog.selectedFiles().value(0), QDir(QDir::currentPath()).filePath("UPPER.BMP"));
        // accept() is protected in QFileDialog but public in QDialog. Being virtual, it still runs
        // the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(Dialogs.GetOpenFileName(Request, path));
    EXPECT_EQ(path, QFile::encodeName(QDir(Folder.path()).filePath("UPPER.BMP")).toStdString());
}

TEST_F(FileDialogFixture, CancelLeavesThePathAndTheGameTimerRunsMeanwhile) {
    QtTimers timers;
    int expiries = 0;
    timers.Events.OnField = [&](uint32_t) { ++expiries; };
    timers.Arm(TimerOwner::Field, 4, 10);
    std::string path = "ZARN.BMP";
    testing::WhenModal([&](QWidget& dialog) {
        // Expiries from before the dialog opened must not count, so three more are needed from
        // inside the modal loop.
        const int before = expiries;
        testing::WaitFor([&] { return expiries >= before + 3; }, 2000);
        EXPECT_GE(expiries, before + 3);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(Dialogs.GetOpenFileName(Request, path));
    EXPECT_EQ(path, "ZARN.BMP");
}

TEST_F(FileDialogFixture, AChoiceMovesTheCurrentDirectoryToItsFolder) {
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
    { QFile file(Folder.filePath("sub/tiles.bmp")); ASSERT_TRUE(file.open(QIODevice::WriteOnly)); }
    std::string path = "sub/tiles.bmp";
    testing::WhenModal([](QWidget& modal) { dynamic_cast<QDialog&>(modal).accept(); });
    ASSERT_TRUE(Dialogs.GetOpenFileName(Request, path));
    EXPECT_EQ(QDir::currentPath(), QDir(Folder.path()).filePath("sub"));
    // The name's own (*.BMP) is only text to Qt, which takes the patterns from the last
    // parentheses. The appended pair therefore carries both cases.
    EXPECT_EQ(OpenFileNameFilter("ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)", "*.bmp"), QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP) (*.bmp *.BMP)"));
}

}  // namespace
}  // namespace zarn
