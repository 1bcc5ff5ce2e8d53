// The whole program, as a player meets it: the real desktop program on Qt's offscreen
// platform, driven by real key, mouse, drop and close events, with the real timers,
// the real settings file (in a fresh XDG_CONFIG_HOME per test) and the real sound
// devices on SDL's dummy driver. What the field shows is read back from its pixels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <tuple>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/key_places.h"
#include "platform/testing/golden_file.h"
#include "qt/caption_bar.h"
#include "qt/desktop_program.h"
#include "qt/field_widget.h"
#include "qt/frame_widget.h"
#include "qt/sound_module.h"
#include "qt/tests/qt_test_support.h"
#include "res/command_ids.h"
#include "res/menus.h"
#include "store/file_registry.h"
#include "view/tile_sheet.h"

namespace zarn {
namespace {

using Clock = std::chrono::steady_clock;

const std::string DataDirectory = ZARN_TEST_DATA_DIR;

Bitmap SheetOf(const char* name) {
    std::ifstream in(DataDirectory + "/" + name, std::ios::binary);
    SheetDecode load = DecodeTileSheet(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    EXPECT_TRUE(load.Sheet.has_value()) << name;
    return load.Sheet ? *load.Sheet : Bitmap{};
}

// "Key\Name" -> the value's text after '=', as the settings file holds it.
std::map<std::string, std::string> ReadSettingsFile(const std::string& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line, key;
    const std::string root = "HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\";
    while (std::getline(in, line)) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            key = line.substr(1, line.size() - 2);
            if (key.rfind(root, 0) == 0) key = key.substr(root.size());
        } else if (line.size() > 3 && line.front() == '"') {
            const size_t close = line.find("\"=", 1);
            if (close != std::string::npos) values[key + "\\" + line.substr(1, close - 1)] = line.substr(close + 2);
        }
    }
    return values;
}

std::string Dword(uint32_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "dword:%08x", value);
    return text;
}

// What a modal window said and how it was answered, for checks after it has gone.
struct ModalSeen {
    QString Title;
    QString Text;  // a message box's text, or every label of a dialog joined by '|'
};

QString TextOf(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) return box->text();
    QStringList labels;
    for (QLabel* label : modal.findChildren<QLabel*>()) labels << label->text();
    return labels.join(QLatin1Char('|'));
}

QAbstractButton* ButtonLabelled(QWidget& modal, const QString& prefix) {
    for (QAbstractButton* button : modal.findChildren<QAbstractButton*>()) {
        if (button->text().remove(QLatin1Char('&')).startsWith(prefix)) return button;
    }
    return nullptr;
}

// Answers every modal window that comes up, for as long as it lives: `answer` names the
// button to press by the start of its label ("OK", "キャンセル"/"Cancel"); it may look
// at the window first. Polls from the event loop the modal window itself runs.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<QString(QWidget&)> answer) : Answer(std::move(answer)) {
        QObject::connect(&Poll, &QTimer::timeout, [this] { Check(); });
        Poll.start(15);
    }
    std::vector<ModalSeen> Seen;

private:
    void Check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == Last) return;
        Last = modal;
        Seen.push_back({modal->windowTitle(), TextOf(*modal)});
        const QString wanted = Answer(*modal);
        if (wanted.isEmpty()) return;  // left open; the caller closes it
        QAbstractButton* button = ButtonLabelled(*modal, wanted);
        if (!button && wanted == QStringLiteral("Cancel")) button = ButtonLabelled(*modal, QStringLiteral("キャンセル"));
        ASSERT_NE(button, nullptr) << wanted.toStdString() << " in " << modal->windowTitle().toStdString();
        QPointer<QWidget> keep = modal;
        button->click();
        if (keep) Last = nullptr;  // the same window may ask again
    }

    std::function<QString(QWidget&)> Answer;
    QTimer Poll;
    QPointer<QWidget> Last;
};

// The label one command's item has in `items` or their submenus; empty when none.
std::string LabelOf(const std::vector<MenuItemTemplate>& items, int32_t command) {
    for (const MenuItemTemplate& item : items) {
        if (item.Kind == MenuItemKind::Command && item.Id == command) return MenuLabel(item);
        std::string inner = LabelOf(item.Items, command);
        if (!inner.empty()) return inner;
    }
    return {};
}

void CollectLabelled(const QList<QAction*>& actions, const QString& label, std::vector<QAction*>& found) {
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            CollectLabelled(menu->actions(), label, found);
        } else if (action->text() == label) {
            found.push_back(action);
        }
    }
}

struct DesktopProgramTest : ::testing::Test {
    QTemporaryDir Config;
    std::unique_ptr<DesktopProgram> Program;
    Bitmap Tiles = SheetOf("ZARN.BMP");

    void SetUp() override {
        ASSERT_TRUE(Config.isValid());
        ::setenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit().constData(), 1);
        ::unsetenv("ZARNGAME_SEED");
        ::unsetenv("ZARNGAME_SNAPSHOT");
    }

    void TearDown() override { End(); }

    void End() {
        Program.reset();
        // The program's end asks the main loop to quit, and a quit that no main loop has
        // taken makes every later modal loop return at once. Run the loop as main()
        // does, so that it takes the quit (and the frame's deleteLater) and is reset.
        QObject guard;
        QTimer::singleShot(0, &guard, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    std::string SettingsPath() const { return Config.path().toStdString() + "/zarngame/settings.reg"; }

    // Starts the program as main() does, from the environment, with its data beside
    // the executable; returns once the field has been painted.
    // `pattern`, when given, is the one argument after the program name.
    // `soundModule`, when given, stands for the module beside the executable.
    void Launch(const char* seed = nullptr, const char* pattern = nullptr, const std::string* soundModule = nullptr) {
        if (seed) ::setenv("ZARNGAME_SEED", seed, 1);
        std::string name = "zarngame", argument = pattern ? pattern : "";
        char* argv[] = {name.data(), argument.data(), nullptr};
        DesktopOptions options = OptionsFromEnvironment(pattern ? 2 : 1, argv, ZARN_TEST_BIN_DIR);
        if (soundModule) options.SoundModulePath = *soundModule;
        Program = std::make_unique<DesktopProgram>(std::move(options));
        ASSERT_TRUE(Program->Start());
        ASSERT_NE(Program->FieldView(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Program->FrameView()));
        ASSERT_TRUE(testing::WaitFor([&] { return TileAt(0, 0) == TileWall; }));
    }

    const FieldRecord& Record() { return Program->CoreFrame().Field()->Record(); }
    int32_t Rows() { return Record().Rows; }
    int32_t Cell() { return Program->State().Look.CellSize; }
    bool Waiting() { return GameInProgress(Record()) && Record().ActiveTimer == 0; }
    QString Caption() { return Program->FrameView()->windowTitle(); }

    // The menu bar's items of one command, found as the player finds them: by the label
    // the bar's template gives it, in the menus the frame shows.
    std::vector<QAction*> BarActions(zarn::Command command) {
        const std::string label = LabelOf(MenuBarTemplate().Menus, IdOf(command));
        EXPECT_FALSE(label.empty()) << IdOf(command);
        std::vector<QAction*> found;
        CollectLabelled(Program->FrameView()->Bar().actions(), QString::fromStdString(label), found);
        return found;
    }

    // The tile a window cell (column 0..5, row 0..Rows + 1) shows, by its pixels; -1 when
    // it matches none of `sheet`'s.
    int TileAt(int column, int row, const Bitmap* sheet = nullptr) {
        const Bitmap& tiles = sheet ? *sheet : Tiles;
        const QImage& image = Program->FieldView()->BackingImage();
        const int s = Program->State().Look.CellSize;
        if (image.width() < (column + 1) * s || image.height() < (row + 1) * s) return -1;
        for (int tile = 0; tile < TileCount; ++tile) {
            bool same = true;
            for (int y = 0; y < s && same; ++y) {
                const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(row * s + y));
                for (int x = 0; x < s && same; ++x) {
                    const uint32_t want = tiles.At(tile * 32 + x * 32 / s, y * 32 / s) | 0xFF000000u;
                    same = (line[column * s + x] | 0xFF000000u) == want;
                }
            }
            if (same) return tile;
        }
        return -1;
    }

    // A board column (0..3), top first, as its pixels show it.
    std::vector<int> ShownColumn(int column, const Bitmap* sheet = nullptr) {
        std::vector<int> cells;
        for (int row = 0; row < Rows(); ++row) cells.push_back(TileAt(column + 1, row + 1, sheet));
        return cells;
    }
    std::vector<int> RecordColumn(int column) {
        return {Record().Board[column], Record().Board[column] + Rows()};
    }
    std::vector<int> ShownBottomRow() {
        std::vector<int> cells;
        for (int column = 0; column < ColumnCount; ++column) cells.push_back(TileAt(column + 1, Rows()));
        return cells;
    }
    bool BottomRowShownFull() {
        for (int tile : ShownBottomRow()) {
            if (tile < 1 || tile > CellWhite) return false;
        }
        return true;
    }

    void StartWithEnter() { QTest::keyClick(Program->FrameView(), Qt::Key_Return); }
    bool WaitUntilWaiting(int timeoutMs = 15000) { return testing::WaitFor([&] { return Waiting(); }, timeoutMs); }
};

TEST_F(DesktopProgramTest, AFirstStartWritesACompleteSettingsFileAndShowsTheIdleField) {
    ASSERT_FALSE(QFile::exists(QString::fromStdString(SettingsPath())));
    Launch();
    EXPECT_EQ(Caption(), QStringLiteral("ZarnGame!"));
    EXPECT_EQ(Program->FieldView()->size(), QSize(6 * 32, 8 * 32));
    // The icon is built into the program, at every size a desktop asks a window for, so
    // that a task switcher never scales a small one up.
    const QIcon icon = Program->FrameView()->windowIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    for (QSize size : sizes) EXPECT_EQ(icon.pixmap(size).size(), size);
    EXPECT_EQ(TileAt(5, Rows() - 1), TileWall);  // above the start tile
    EXPECT_EQ(TileAt(5, Rows()), TileStart);
    for (int column = 0; column < ColumnCount; ++column) EXPECT_EQ(ShownColumn(column), std::vector<int>(6, 0));

    // The file the store's own first run writes: no folder of the test holds the music,
    // so it is stored by its bare name. Where the window stands is the desktop's: a move
    // may have been stored over the first run's 0, 0 by now, so both compare as 0, 0.
    std::ifstream written(SettingsPath(), std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(written), {});
    for (const char* name : {"\"PositionX\"=dword:", "\"PositionY\"=dword:"}) {
        const size_t at = text.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        text.replace(at + std::strlen(name), 8, "00000000");
    }
    EXPECT_TRUE(testing::MatchesGolden("store/tests/golden/first_run_settings.reg", text));

    // With no game running, closing asks nothing and the program ends.
    ModalAnswerer answers([](QWidget&) { return QStringLiteral("OK"); });
    Program->FrameView()->close();
    EXPECT_TRUE(testing::WaitFor([&] { return Program->FrameView() == nullptr; }, 2000));
    EXPECT_TRUE(answers.Seen.empty());
}

// A file a person edited and damaged: a byte order mark, comments, a Version of seven
// digits. The game starts on what the player had, says nothing of a reset, keeps the
// person's lines, and stores a window move as one write.
TEST_F(DesktopProgramTest, AHandEditedDamagedFileKeepsItsValuesAndLinesAndAMoveIsOneWrite) {
    const std::string root = "[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\";
    const std::string edited = "\xEF\xBB\xBF; my scores, do not lose them\n" + root + "System]\n"
                               "\"Version\"=dword:00000d4\n"
                               "\"PositionX\"=dword:00000010\n\"PositionY\"=dword:00000020\n" +
                               root + "Option]\n# eight rows\n\"Level\"=dword:00000001\n" + root +
                               "Hiscore\\UseWhite]\n\"Begin1\"=dword:0000002a\n";
    ASSERT_TRUE(std::filesystem::create_directories(Config.path().toStdString() + "/zarngame"));
    std::ofstream(SettingsPath(), std::ios::binary) << edited;
    ModalAnswerer answers([](QWidget&) { return QStringLiteral("OK"); });
    Launch();
    EXPECT_TRUE(answers.Seen.empty());  // no reset notice
    EXPECT_EQ(Rows(), 8);
    EXPECT_EQ(Program->State().Scores.HighScores[1][0][0], 42u);
    std::ifstream in(SettingsPath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* line : {"\xEF\xBB\xBF; my scores, do not lose them\n", "\"Version\"=dword:00000d4\n", "# eight rows\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(ReadSettingsFile(SettingsPath()).at("Hiscore\\UseWhite\\Begin1"), Dword(42));
    EXPECT_EQ(ReadSettingsFile(SettingsPath()).at("System\\Version"), Dword(212));

    auto* files = dynamic_cast<FileRegistry*>(Program->State().Os.Registry);
    ASSERT_NE(files, nullptr);
    const uint64_t before = files->Replacements();
    const int32_t oldX = Program->State().Place.PositionX;
    Program->FrameView()->move(Program->FrameView()->pos() + QPoint(13, 17));
    ASSERT_TRUE(testing::WaitFor([&] { return Program->State().Place.PositionX != oldX; }));
    // Stored once the moves have stopped for a moment.
    ASSERT_TRUE(testing::WaitFor([&] { return files->Replacements() != before; }));
    QTest::qWait(2 * static_cast<int>(StorePositionDelayMs));
    EXPECT_EQ(files->Replacements() - before, 1u);
    const auto values = ReadSettingsFile(SettingsPath());
    EXPECT_EQ(values.at("System\\PositionX"), Dword(static_cast<uint32_t>(Program->State().Place.PositionX)));
    EXPECT_EQ(values.at("System\\PositionY"), Dword(static_cast<uint32_t>(Program->State().Place.PositionY)));
}

// A settings file larger than any of ours could be is not the game's to overwrite: the
// game runs on its defaults and leaves the file as it was, moves included.
TEST_F(DesktopProgramTest, ASettingsFileThatCannotBeReadIsLeftAsItWas) {
    ASSERT_TRUE(std::filesystem::create_directories(Config.path().toStdString() + "/zarngame"));
    std::ofstream(SettingsPath(), std::ios::binary)
        << "[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Option]\n\"Level\"=dword:00000002\n";
    std::filesystem::resize_file(SettingsPath(), (16 << 20) + 1);
    const auto stamp = [&] {
        struct stat info {};
        ::stat(SettingsPath().c_str(), &info);
        return std::make_tuple(info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    };
    const auto before = stamp();
    ModalAnswerer answers([](QWidget&) { return QStringLiteral("OK"); });
    Launch();
    EXPECT_TRUE(answers.Seen.empty());
    EXPECT_EQ(Rows(), 6);
    EXPECT_EQ(Caption(), QStringLiteral("ZarnGame!"));
    const int32_t oldX = Program->State().Place.PositionX;
    Program->FrameView()->move(Program->FrameView()->pos() + QPoint(13, 17));
    ASSERT_TRUE(testing::WaitFor([&] { return Program->State().Place.PositionX != oldX; }));
    QTest::qWait(2 * static_cast<int>(StorePositionDelayMs));  // past the move's write
    EXPECT_EQ(stamp(), before);
}

TEST_F(DesktopProgramTest, EnterStartsAGameAtBeginnerAndTheConveyorFillsTheBottomRow) {
    Launch("1234");
    StartWithEnter();
    EXPECT_EQ(TileAt(5, Rows() - 1), TileStart);  // the restart tile
    EXPECT_EQ(TileAt(5, Rows()), 0);              // nothing in the next-block window yet
    EXPECT_EQ(Caption(), QStringLiteral("ZarnGame!"));  // until the 500 ms pause is over
    ASSERT_TRUE(testing::WaitFor([&] { return Caption() == QStringLiteral("初級 - 0"); }));
    ASSERT_TRUE(WaitUntilWaiting());
    EXPECT_TRUE(BottomRowShownFull());
    for (int column = 0; column < ColumnCount; ++column) EXPECT_EQ(ShownColumn(column), RecordColumn(column));
    EXPECT_EQ(TileAt(5, Rows()), Record().NextBlock);
}

// The sound backend is a module beside the program, loaded once the first frame is on
// screen; an input that comes first (here the probes called as an input calls them)
// waits for it. Without a module that loads, from its own absolute path, as a regular
// file nobody but the player and root may change, the sound items stay greyed and a game
// plays on in silence, as on a machine without a device.
TEST_F(DesktopProgramTest, TheSoundItemsFollowTheSoundModuleBesideTheProgram) {
    const std::string built = SoundModuleBeside(ZARN_TEST_BIN_DIR);
    // A folder of the player's (the build's), so that each file is refused for itself:
    // one in /tmp would be refused for /tmp.
    std::string folder = std::string(ZARN_TEST_BIN_DIR) + "/../module-test.XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    struct Scratch {
        std::string Folder;
        ~Scratch() { std::filesystem::remove_all(Folder); }
    } scratch{folder};
    std::ofstream(folder + "/text.so") << "no module\n";
    std::filesystem::create_symlink(built, folder + "/link.so");
    std::filesystem::copy_file(built, folder + "/open.so");
    ASSERT_EQ(::chmod((folder + "/open.so").c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo((folder + "/fifo.so").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string path;
        bool usable;
    } cases[] = {
        {"the built module", built, true},
        {"a link to the built module", folder + "/link.so", true},
        {"no file there", folder + "/missing.so", false},
        {"a file that is no module", folder + "/text.so", false},
        {"a module others may write", folder + "/open.so", false},
        {"a FIFO at its name", folder + "/fifo.so", false},  // no load waiting on a writer
        {"a folder at its name", folder, false},
        {"a relative path to the built module", std::filesystem::relative(built).string(), false},
        {"no path", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch("1234", nullptr, &c.path);
        Program->CoreFrame().OpenSound();
        EXPECT_EQ(HasFlag(Program->State().Options, WaveUsable), c.usable);
        const std::vector<QAction*> wave = BarActions(Command::Wave);
        ASSERT_EQ(wave.size(), 1u);
        EXPECT_EQ(wave[0]->isEnabled(), c.usable);
        if (!c.usable) {
            const std::vector<QAction*> midi = BarActions(Command::Midi);
            ASSERT_EQ(midi.size(), 1u);
            EXPECT_FALSE(midi[0]->isEnabled());
        }
        StartWithEnter();
        ASSERT_TRUE(WaitUntilWaiting());
        QTest::keyClick(Program->FrameView(), Qt::Key_A);  // a lift, with its sound
        EXPECT_TRUE(testing::WaitFor([&] { return Waiting(); }));
        End();
    }
    // A module of another build gives no backend.
    void* module = dlopen(built.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto entry = reinterpret_cast<SoundModuleEntry>(dlsym(module, ZARN_SOUND_MODULE_ENTRY));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry("0.0.0"), nullptr);
}

// Each way of choosing a column moves that column up one cell, as the pixels show
// right after the input; a column whose top is taken does not move.
TEST_F(DesktopProgramTest, KeysAndClicksLiftTheirColumns) {
    struct Input {
        const char* Name;
        int Column;
        std::function<void(DesktopProgram&)> Send;
    };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](DesktopProgram& p) { QTest::keyClick(p.FrameView(), k, m); };
    };
    auto click = [this](int column) {
        return [this, column](DesktopProgram& p) {
            const int s = Cell();
            QTest::mouseClick(p.FieldView(), Qt::LeftButton, {}, QPoint((column + 1) * s + s / 2, 2 * s));
        };
    };
    const std::vector<Input> inputs = {
        {"A", 0, key(Qt::Key_A)},
        {"Shift+S", 1, key(Qt::Key_S, Qt::ShiftModifier)},
        {"D", 2, key(Qt::Key_D)},
        {"F", 3, key(Qt::Key_F)},
        {"J", 0, key(Qt::Key_J)},
        {"K", 1, key(Qt::Key_K)},
        {"L", 2, key(Qt::Key_L)},
        {";", 3, key(Qt::Key_Semicolon)},
        {"keypad 4", 0, key(Qt::Key_4, Qt::KeypadModifier)},
        {"keypad 5", 1, key(Qt::Key_5, Qt::KeypadModifier)},
        {"keypad 6", 2, key(Qt::Key_6, Qt::KeypadModifier)},
        {"keypad + (a key-down and a character: one lift)", 3, key(Qt::Key_Plus, Qt::KeypadModifier)},
        {"click on column 0", 0, click(0)},
        {"click on column 2", 2, click(2)},
    };
    Launch("20240601");
    StartWithEnter();
    int lifted = 0;
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.Name);
        ASSERT_TRUE(WaitUntilWaiting());
        std::vector<std::vector<int>> expected;
        for (int column = 0; column < ColumnCount; ++column) {
            expected.push_back(ShownColumn(column));
            ASSERT_EQ(expected.back(), RecordColumn(column));
        }
        std::vector<int>& chosen = expected[input.Column];
        if (chosen.front() == CellEmpty) {
            chosen.erase(chosen.begin());
            chosen.push_back(CellEmpty);
            ++lifted;
        }
        input.Send(*Program);
        // Only the chosen column has moved, until the conveyor's next step.
        for (int column = 0; column < ColumnCount; ++column) {
            EXPECT_EQ(ShownColumn(column), expected[column]) << "column " << column;
        }
        EXPECT_NE(Record().ActiveTimer, 0u);  // the conveyor runs again
    }
    EXPECT_GE(lifted, 8);

    // A key no column answers to does nothing, and clicks on the walls do nothing.
    ASSERT_TRUE(WaitUntilWaiting());
    QTest::keyClick(Program->FrameView(), Qt::Key_G);
    const int s = Cell();
    QTest::mouseClick(Program->FieldView(), Qt::LeftButton, {}, QPoint(s / 2, 2 * s));      // left wall
    QTest::mouseClick(Program->FieldView(), Qt::LeftButton, {}, QPoint(2 * s, s / 2));      // top wall
    QTest::mouseClick(Program->FieldView(), Qt::LeftButton, {}, QPoint(5 * s + s / 2, s));  // right wall
    EXPECT_TRUE(Waiting());
}

// Alt and Super combinations belong to the menus and the desktop: none of them lifts a
// column, nor does Ctrl+;, while Alt+G still opens the game menu.
TEST_F(DesktopProgramTest, SystemKeysLiftNothingAndTheMnemonicsStillOpenTheirMenus) {
    Launch("20240601");
    StartWithEnter();
    ASSERT_TRUE(WaitUntilWaiting());
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_A, Qt::AltModifier},
        {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_Semicolon, Qt::AltModifier},
        {Qt::Key_4, Qt::AltModifier | Qt::KeypadModifier},
        {Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier},
        {Qt::Key_J, Qt::MetaModifier},
        {Qt::Key_Semicolon, Qt::ControlModifier},
    };
    std::vector<std::vector<int>> before;
    for (int column = 0; column < ColumnCount; ++column) before.push_back(ShownColumn(column));
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(Program->FrameView(), key, modifiers);
        EXPECT_TRUE(Waiting()) << QKeySequence(key | modifiers).toString().toStdString();
    }
    for (int column = 0; column < ColumnCount; ++column) EXPECT_EQ(ShownColumn(column), before[column]);

    QWidget* opened = nullptr;
    testing::WhenModal([&](QWidget& popup) {
        opened = &popup;
        popup.close();
    });
    QTest::keyClick(Program->FrameView(), Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(testing::WaitFor([&] { return opened != nullptr; }));
    EXPECT_EQ(opened, Program->FrameView()->Bar().actions().front()->menu());
}

// Real key presses from a real X server's keyboard, by keycode, under layouts whose
// letter keys type no Latin letters: the keys lift by their place; under a Latin one
// by the letter they type; ; and + by whichever key types them. Needs X11 tools and
// an X server (keyboard_layout_test.sh runs it on Xvfb, on xcb and on Wayland through a
// weston whose keyboard is the X server's); elsewhere it is skipped. Where the layout
// cannot be changed under the program (a compositor reads it once), ZARN_TEST_KEYMAP
// names the one there is and only its cases run.
TEST_F(DesktopProgramTest, LetterKeysLiftByTheirPlaceOnLayoutsOfOtherScripts) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || qgetenv("DISPLAY").isEmpty()) {
        GTEST_SKIP() << "needs an X server's keyboard";
    }
    struct Press {
        const char* Name;
        const char* Layout;
        QStringList Keys;  // for xdotool: a keycode, or a keysym it finds in the second group
        int Column;
    };
    const std::vector<Press> presses = {
        {"ru: the A key (ф)", "ru", {"38"}, 0},
        {"ru: the J key (о)", "ru", {"44"}, 0},
        {"ru: Shift and the K key (Л)", "ru", {"shift+45"}, 1},
        {"ru: the ; key (ж) lifts nothing, the A key after it column 0", "ru", {"47", "38"}, 0},
        // xdotool locks the second group for a keysym found only there, presses its key
        // (keycode 38, 44) and goes back to the first.
        {"us,ru in its second group: the A key (ф)", "us,ru", {"Cyrillic_ef"}, 0},
        {"us,ru in its second group: the J key (о)", "us,ru", {"Cyrillic_o"}, 0},
        // With Ctrl, Qt itself names the letter of the first group.
        {"us,ru in its second group: Ctrl and the K key", "us,ru", {"ctrl+Cyrillic_el"}, 1},
        {"us,ru in its first group: the D key", "us,ru", {"40"}, 2},
        {"gr: the A key (α)", "gr", {"38"}, 0},
        {"il: the L key (ך)", "il", {"46"}, 2},
        // A Latin layout keeps the letter on the key: AZERTY has q at the A place, a at Q.
        {"fr: a at the Q place", "fr", {"24"}, 0},
        {"fr: q at the A place lifts nothing, the S key after it column 1", "fr", {"38", "39"}, 1},
        // ; and + count by the character typed, whichever key types it; the key at the
        // US ; place lifts nothing where it types something else.
        {"gr: the Q key types ;", "gr", {"24"}, 3},
        {"gr: the ; place (a dead accent) lifts nothing, the S key after it column 1", "gr", {"47", "39"}, 1},
        {"de: the + key beside Ü", "de", {"35"}, 3},
        {"il: the key left of 1 types ;", "il", {"49"}, 3},
        {"ru: Shift and 4 types ;", "ru", {"shift+13"}, 3},
        // Keypad 4 5 6 are digits only with NumLock on; the keypad + lifts either way.
        {"us: keypad 4 without NumLock lifts nothing, keypad + after it column 3", "us", {"83", "86"}, 3},
        {"us: NumLock on, keypad 5", "us", {"77", "84"}, 1},
        {"us: NumLock off again, keypad +", "us", {"77", "86"}, 3},
    };
    const QString fixedKeymap = qEnvironmentVariable("ZARN_TEST_KEYMAP");
    Launch("20240601");
    Program->FrameView()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Program->FrameView()));
    QString layout = fixedKeymap;
    int run = 0;
    for (const Press& press : presses) {
        SCOPED_TRACE(press.Name);
        if (!fixedKeymap.isEmpty() && fixedKeymap != QLatin1String(press.Layout)) continue;
        if (layout != QLatin1String(press.Layout)) {
            layout = QLatin1String(press.Layout);
            ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout}), 0);
            QTest::qWait(200);  // for Qt to take the new keymap
        }
        StartWithEnter();
        ASSERT_TRUE(WaitUntilWaiting());
        std::vector<std::vector<int>> before;
        for (int column = 0; column < ColumnCount; ++column) before.push_back(RecordColumn(column));
        ASSERT_EQ(before[press.Column].front(), CellEmpty);
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + press.Keys), 0);
        ASSERT_TRUE(testing::WaitFor([&] { return Record().ActiveTimer != 0; }, 3000)) << "nothing lifted";
        // The lift moves the chosen column up a cell; the bottom row is the conveyor's.
        for (int column = 0; column < ColumnCount; ++column) {
            std::vector<int> expected = before[column];
            if (column == press.Column) expected.erase(expected.begin());
            expected.resize(Rows() - 1);
            std::vector<int> now = RecordColumn(column);
            now.resize(Rows() - 1);
            EXPECT_EQ(now, expected) << "column " << column;
        }
        ++run;
    }
    EXPECT_GT(run, 0) << "no case for the keymap " << fixedKeymap.toStdString();
}

// The xdotool key that gives a letter's mnemonic on one layout: the key at its US place,
// or, where the layout puts the letter elsewhere, the key that types it.
struct MnemonicLayout {
    const char* Layout;
    std::map<char, QString> Keys;  // the letters not at their US place
    QString NotA = {};              // a key at the US A place that types another Latin letter
    QString Key(char letter, const char* with = "") const {
        const auto found = Keys.find(letter);
        if (found != Keys.end()) return QLatin1String(with) + found->second;
        for (KeyPlace place = 0; place < 256; ++place) {
            if (UsLetterAt(place) == letter) return QLatin1String(with) + QString::number(place);
        }
        ADD_FAILURE() << letter << " is on no key";
        return {};
    }
};

TEST_F(DesktopProgramTest, MenuMnemonicsGoByTheKeysPlaceOnLayoutsOfOtherScripts) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || qgetenv("DISPLAY").isEmpty()) {
        GTEST_SKIP() << "needs an X server's keyboard";
    }
    const std::vector<MnemonicLayout> layouts = {
        {"gr", {}},
        {"il", {}},
        {"ru", {}},
        // xdotool locks the second group for a keysym found only there (see above).
        {"us,ru", {{'G', "Cyrillic_pe"}, {'H', "Cyrillic_er"}, {'O', "Cyrillic_shcha"}, {'I', "Cyrillic_sha"},
                   {'A', "Cyrillic_ef"}, {'E', "Cyrillic_u"}, {'N', "Cyrillic_te"}}},
        // Latin layouts go by the letter on the key: AZERTY's a is at the US Q place.
        {"fr", {{'A', "24"}}, QStringLiteral("38")},
        {"de", {}},
        {"us", {}},
    };
    const QString fixedKeymap = qEnvironmentVariable("ZARN_TEST_KEYMAP");
    // Held a moment, as a hand holds it, with the program's loop running: a menu opened
    // on Wayland by the press takes its grab from the press, which must be the last input
    // the program has seen when the menu opens.
    auto press = [](const QString& key) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("keydown"), key, QStringLiteral("sleep"),
                                                  QStringLiteral("0.1"), QStringLiteral("keyup"), key});
        return testing::WaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 5000) &&
               xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    };
    auto open = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    auto title = [&] { return open() ? open()->title() : QStringLiteral("(none)"); };
    int run = 0;
    for (const MnemonicLayout& layout : layouts) {
        SCOPED_TRACE(layout.Layout);
        if (!fixedKeymap.isEmpty() && fixedKeymap != QLatin1String(layout.Layout)) continue;
        if (Program) End();
        QFile::remove(QString::fromStdString(SettingsPath()));  // a first start for each: 初級, no game
        if (fixedKeymap.isEmpty()) {
            const QStringList arguments = {QStringLiteral("-layout"), QLatin1String(layout.Layout)};
            ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), arguments), 0);
        }
        Launch("20240601");
        Program->FrameView()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Program->FrameView()));
        QTest::qWait(200);  // for Qt to take the new keymap
        const QList<QAction*> bar = Program->FrameView()->Bar().actions();
        ASSERT_EQ(bar.size(), 2);

        // Alt+G, then O opens オプション, whose I is 中級.
        ASSERT_TRUE(press(layout.Key('G', "alt+")));
        ASSERT_TRUE(testing::WaitFor([&] { return open() == bar[0]->menu(); }, 3000)) << title().toStdString();
        ASSERT_TRUE(press(layout.Key('O')));
        ASSERT_TRUE(testing::WaitFor([&] { return title().startsWith(QStringLiteral("オプション")); }, 3000))
            << title().toStdString();
        ASSERT_TRUE(press(layout.Key('I')));
        EXPECT_TRUE(testing::WaitFor([&] { return Program->State().Game.Level == 1 && !open(); }, 3000))
            << "level " << Program->State().Game.Level << ", open: " << title().toStdString();

        // Alt+H, then A: the version dialog.
        {
            ModalAnswerer answers([](QWidget&) { return QStringLiteral("OK"); });
            if (!layout.NotA.isEmpty()) {
                // AZERTY's q is where a US keyboard has A: it chooses nothing.
                ASSERT_TRUE(press(layout.Key('H', "alt+")));
                ASSERT_TRUE(testing::WaitFor([&] { return open() == bar[1]->menu(); }, 3000)) << title().toStdString();
                ASSERT_TRUE(press(layout.NotA));
                QTest::qWait(300);
                EXPECT_TRUE(answers.Seen.empty());
                if (open()) {
                    ASSERT_TRUE(press(QStringLiteral("Escape")));
                }
                ASSERT_TRUE(testing::WaitFor([&] { return !open(); }, 3000));
            }
            ASSERT_TRUE(press(layout.Key('H', "alt+")));
            ASSERT_TRUE(testing::WaitFor([&] { return open() == bar[1]->menu(); }, 3000)) << title().toStdString();
            ASSERT_TRUE(press(layout.Key('A')));
            EXPECT_TRUE(testing::WaitFor([&] { return !answers.Seen.empty(); }, 3000)) << "no dialog";
            if (!answers.Seen.empty()) {
                EXPECT_TRUE(answers.Seen[0].Title.contains(QStringLiteral("バージョン情報")));
            }
            ASSERT_TRUE(testing::WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000));
        }

        // The right-click menu: E is 上級. It runs its own loop, in which the key comes.
        bool popupOpen = false;
        QTimer poll;
        int shownFor = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QMenu* menu = open();
            if (menu == nullptr || menu == bar[0]->menu() || menu == bar[1]->menu()) return;
            popupOpen = true;
            // A player sees the menu before typing: the key comes once it has taken the
            // keyboard; a menu that has not closed by the key is closed after a while.
            shownFor += 20;
            if (shownFor == 200) press(layout.Key('E'));
            if (shownFor >= 3000) menu->close();
        });
        poll.start(20);
        // On X11 the field's middle; on Wayland, which tells no place on the screen, the
        // middle of the compositor's window, where its kiosk shell centres the frame.
        QStringList click = {QStringLiteral("mousemove")};
        const QString compositor = qEnvironmentVariable("ZARN_TEST_COMPOSITOR_WINDOW");
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            ASSERT_FALSE(compositor.isEmpty()) << "no window of the compositor to click in";
            QProcess geometry;
            geometry.start(QStringLiteral("xdotool"),
                           {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), compositor});
            ASSERT_TRUE(geometry.waitForFinished());
            std::map<QString, int> size;
            for (const QString& line : QString::fromLatin1(geometry.readAllStandardOutput()).split(QLatin1Char('\n'))) {
                const qsizetype equals = line.indexOf(QLatin1Char('='));
                if (equals > 0) size[line.left(equals)] = line.mid(equals + 1).toInt();
            }
            click << QStringLiteral("--window") << compositor << QString::number(size[QStringLiteral("WIDTH")] / 2)
                  << QString::number(size[QStringLiteral("HEIGHT")] / 2);
        } else {
            const QPoint at = Program->FieldView()->mapToGlobal(Program->FieldView()->rect().center());
            click << QString::number(at.x()) << QString::number(at.y());
        }
        // Held a moment, as the keys are: the menu opens at the release.
        QProcess clicker;
        clicker.start(QStringLiteral("xdotool"), click << QStringLiteral("mousedown") << QStringLiteral("3")
                                                       << QStringLiteral("sleep") << QStringLiteral("0.1")
                                                       << QStringLiteral("mouseup") << QStringLiteral("3"));
        EXPECT_TRUE(testing::WaitFor([&] { return Program->State().Game.Level == 2; }, 3000))
            << "level " << Program->State().Game.Level << (popupOpen ? "" : "; the menu did not open");
        poll.stop();
        ASSERT_TRUE(testing::WaitFor([&] { return clicker.state() == QProcess::NotRunning; }, 3000));

        // Alt+G, then N starts a game.
        ASSERT_TRUE(testing::WaitFor([&] { return !open(); }, 3000));
        ASSERT_TRUE(press(layout.Key('G', "alt+")));
        ASSERT_TRUE(testing::WaitFor([&] { return open() == bar[0]->menu(); }, 3000)) << title().toStdString();
        ASSERT_TRUE(press(layout.Key('N')));
        EXPECT_TRUE(testing::WaitFor([&] { return GameInProgress(Record()) && !open(); }, 3000));

        // Alt alone gives the bar the keyboard; then H alone opens ヘルプ.
        ASSERT_TRUE(press(QStringLiteral("alt")));
        ASSERT_TRUE(press(layout.Key('H')));
        EXPECT_TRUE(testing::WaitFor([&] { return open() == bar[1]->menu(); }, 3000)) << title().toStdString();
        if (QMenu* left = open()) left->close();
        ++run;
    }
    EXPECT_GT(run, 0) << "no case for the keymap " << fixedKeymap.toStdString();
}

TEST_F(DesktopProgramTest, AWholeGameRunsToItsEndAndTheSettingsFileKeepsTheScore) {
    Launch("3");  // a seed whose game scores, so that the score enters the table
    QString captionAtEnd;
    ModalAnswerer answers([&](QWidget& modal) {
        captionAtEnd = Caption();
        return modal.windowTitle().startsWith(QStringLiteral("ハイスコア")) ? QStringLiteral("OK") : QString();
    });
    StartWithEnter();
    // Lift the leftmost column that can move each time the game waits, until none can.
    const auto deadline = Clock::now() + std::chrono::seconds(40);
    int moves = 0;
    while (answers.Seen.empty() && Clock::now() < deadline) {
        if (Waiting()) {
            for (int column = 0; column < ColumnCount; ++column) {
                if (Record().Board[column][0] == CellEmpty) {
                    QTest::keyClick(Program->FrameView(), "ASDF"[column]);
                    ++moves;
                    break;
                }
            }
        }
        QTest::qWait(10);
    }
    ASSERT_EQ(answers.Seen.size(), 1u) << "after " << moves << " moves";
    EXPECT_EQ(answers.Seen[0].Title, QStringLiteral("ハイスコア - 白あり"));
    ASSERT_TRUE(captionAtEnd.startsWith(QStringLiteral("初級 - ")));
    const int score = captionAtEnd.mid(5).toInt();
    ASSERT_GT(score, 0) << captionAtEnd.toStdString();
    const QString labels = answers.Seen[0].Text;
    EXPECT_TRUE(labels.contains(QStringLiteral("☆ %1").arg(score))) << labels.toStdString();

    // The dialog is closed: the field is idle again under the base title.
    ASSERT_TRUE(testing::WaitFor([&] { return Caption() == QStringLiteral("ZarnGame!"); }));
    EXPECT_FALSE(GameInProgress(Record()));
    EXPECT_EQ(TileAt(5, Rows()), TileStart);
    const auto values = ReadSettingsFile(SettingsPath());
    EXPECT_EQ(values.at("Hiscore\\UseWhite\\Begin1"), Dword(static_cast<uint32_t>(score)));
    EXPECT_EQ(values.at("Hiscore\\UseWhite\\Begin2"), Dword(0));
    EXPECT_EQ(values.at("Hiscore\\NotWhite\\Begin1"), Dword(0));
    EXPECT_EQ(Program->State().Scores.HighScores[1][0][0], static_cast<uint32_t>(score));
}

TEST_F(DesktopProgramTest, ADroppedPatternRepaintsTheWholeFieldAndABadOneIsRefused) {
    const Bitmap contrast = SheetOf("CONTRAST.BMP");
    ASSERT_NE(contrast.Pixels, Tiles.Pixels);
    Launch("99");
    StartWithEnter();
    ASSERT_TRUE(WaitUntilWaiting());

    bool dropping = false;  // while the drop event is being delivered
    auto drop = [&](const std::string& path) {
        dropping = true;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPointF at(Program->FieldView()->width() / 2.0, Program->FieldView()->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Program->FieldView(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Program->FieldView(), &event);
        EXPECT_TRUE(event.isAccepted());
        dropping = false;
    };
    const std::string pattern = DataDirectory + "/CONTRAST.BMP";
    drop(pattern);
    // The drop has ended before the file is even looked at.
    EXPECT_NE(Program->State().Paths.TileSheetPath, pattern);
    ASSERT_TRUE(testing::WaitFor([&] { return TileAt(0, 0, &contrast) == TileWall; }));
    // Every cell comes from the new sheet, the game goes on, and the choice is kept.
    ASSERT_TRUE(GameInProgress(Record()));
    for (int column = 0; column < ColumnCount; ++column) {
        EXPECT_EQ(ShownColumn(column, &contrast), RecordColumn(column)) << column;
    }
    for (int row = 0; row < Rows() + 2; ++row) {
        EXPECT_EQ(TileAt(0, row, &contrast), TileWall) << row;
    }
    EXPECT_EQ(TileAt(5, Rows() - 1, &contrast), TileStart);
    EXPECT_EQ(ReadSettingsFile(SettingsPath()).at("Files\\BitmapFile1"), "\"CONTRAST.BMP\"");  // shipped: by its bare name

    // A file that is no pattern: two messages, and the sheet in use stays.
    bool boxDuringDrop = false;
    ModalAnswerer answers([&](QWidget&) {
        boxDuringDrop = boxDuringDrop || dropping;
        return QStringLiteral("OK");
    });
    drop(DataDirectory + "/MARDEN.MID");
    ASSERT_TRUE(testing::WaitFor([&] { return answers.Seen.size() >= 2; }));
    EXPECT_FALSE(boxDuringDrop) << "the messages came up inside the drop";
    ASSERT_EQ(answers.Seen.size(), 2u);
    EXPECT_EQ(answers.Seen[0].Text, QStringLiteral("ファイルの形式が違います。"));
    EXPECT_EQ(answers.Seen[1].Text, QStringLiteral("模様を変更できません。"));
    QTest::qWait(50);
    EXPECT_EQ(ReadSettingsFile(SettingsPath()).at("Files\\BitmapFile1"), "\"CONTRAST.BMP\"");
    EXPECT_TRUE(GameInProgress(Record()));
}

// Runs a test's steps with another current folder, and returns to the one before.
struct CurrentFolder {
    explicit CurrentFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(Before); }
    QString Before = QDir::currentPath();
};

// "zarngame My Tiles.bmp" from the folder that holds it, then a start from the launcher's
// folder without an argument: the same pattern, and not a word.
TEST_F(DesktopProgramTest, ARelativePatternFromTheCommandLineIsFoundAgainFromAnotherFolder) {
    Tiles = SheetOf("CONTRAST.BMP");  // what the field is read back against
    QTemporaryDir here, launcher;
    const QString mine = here.filePath(QStringLiteral("My Tiles.bmp"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(DataDirectory + "/CONTRAST.BMP"), mine));
    {
        CurrentFolder in(here.path());
        Launch(nullptr, "My Tiles.bmp");
    }
    EXPECT_EQ(ReadSettingsFile(SettingsPath()).at("Files\\BitmapFile1"), "\"" + mine.toStdString() + "\"");
    End();

    // Should it ask after all, the answers end the program rather than wait.
    ModalAnswerer answers([](QWidget& modal) {
        return qobject_cast<QFileDialog*>(&modal) ? QStringLiteral("Cancel") : QStringLiteral("OK");
    });
    CurrentFolder in(launcher.path());
    Launch();
    EXPECT_EQ(TileAt(5, Rows()), TileStart);
    EXPECT_TRUE(answers.Seen.empty());
}

QTreeView* DetailView(QFileDialog& dialog) { return dialog.findChild<QTreeView*>(QStringLiteral("treeView")); }

QStringList ListedNames(QFileDialog& dialog) {
    QTreeView* view = DetailView(dialog);
    QStringList names;
    if (!view) return names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    }
    names.sort();
    return names;
}

// The cells of the detail list whose text is wider than their column, which the view
// then shows cut ("36…iB").
QStringList CutCells(QTreeView& view) {
    QStringList cut;
    const QAbstractItemModel& model = *view.model();
    for (int row = 0; row < model.rowCount(view.rootIndex()); ++row) {
        for (int column = 0; column < model.columnCount(view.rootIndex()); ++column) {
            if (view.isColumnHidden(column)) continue;
            const QString text = model.index(row, column, view.rootIndex()).data().toString();
            const int icon = column == 0 ? view.iconSize().width() + 4 : 0;
            if (view.fontMetrics().horizontalAdvance(text) + icon > view.columnWidth(column)) cut << text;
        }
    }
    return cut;
}

// With the shipped default from a folder that has no ZARN.BMP, the pattern command's
// dialog opens in the data folder, lists the shipped patterns and nothing else, and
// shows their names whole.
TEST_F(DesktopProgramTest, ThePatternDialogOpensAmongTheShippedPatterns) {
    QTemporaryDir elsewhere;
    CurrentFolder in(elsewhere.path());
    Launch();
    QString folder;
    QStringList listed, cut;
    ModalAnswerer answers([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (!dialog) return QStringLiteral("OK");
        folder = dialog->directory().canonicalPath();
        testing::WaitFor([&] { return ListedNames(*dialog).size() >= 2; }, 5000);
        QTest::qWait(50);  // the listing comes in batches: let a stray third arrive
        listed = ListedNames(*dialog);
        QTreeView* view = DetailView(*dialog);
        if (view && view->isVisible()) {
            testing::WaitFor([&] { return CutCells(*view).isEmpty(); }, 3000);
            cut = CutCells(*view);
        } else {
            cut << QStringLiteral("(no detail list)");
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
        return QString();
    });
    QAction* change = nullptr;
    for (QAction* action : Program->FrameView()->findChildren<QAction*>()) {
        if (action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("模様の変更"))) change = action;
    }
    ASSERT_NE(change, nullptr);
    change->trigger();
    ASSERT_EQ(answers.Seen.size(), 1u);
    EXPECT_EQ(answers.Seen[0].Title, QStringLiteral("模様の変更"));
    EXPECT_EQ(folder.toStdString(), QDir(QString::fromStdString(DataDirectory)).canonicalPath().toStdString());
    EXPECT_EQ(listed.join(QStringLiteral(", ")).toStdString(), "CONTRAST.BMP, ZARN.BMP");
    EXPECT_EQ(cut.join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_EQ(Program->State().Paths.TileSheetPath, "ZARN.BMP");  // a cancel keeps the name
}

TEST_F(DesktopProgramTest, ClosingDuringAGameAsksAndCancelKeepsItRunning) {
    Launch("4242");
    StartWithEnter();
    // Asked during the 500 ms pause: the game's timers go on while the question is open.
    {
        ModalAnswerer cancel([&](QWidget&) {
            testing::WaitFor([&] { return Caption() == QStringLiteral("初級 - 0"); }, 10000);
            return QStringLiteral("Cancel");
        });
        Program->FrameView()->close();
        ASSERT_EQ(cancel.Seen.size(), 1u);
        EXPECT_EQ(cancel.Seen[0].Text, QStringLiteral("プレイ中ですが、終了してもよろしいですか？"));
        EXPECT_EQ(cancel.Seen[0].Title, QStringLiteral("ZarnGame!"));
    }
    EXPECT_EQ(Caption(), QStringLiteral("初級 - 0"));  // the game began behind the question
    ASSERT_NE(Program->FrameView(), nullptr);
    EXPECT_TRUE(Program->FrameView()->isVisible());
    ASSERT_TRUE(WaitUntilWaiting());
    EXPECT_TRUE(BottomRowShownFull());
    const std::vector<int> before = ShownColumn(0);
    QTest::keyClick(Program->FrameView(), Qt::Key_A);
    if (before.front() == CellEmpty) {
        EXPECT_NE(ShownColumn(0), before);
    }
    QTest::qWait(300);  // the conveyor refills behind the lift

    // Asked again and confirmed: the program ends.
    ModalAnswerer confirm([](QWidget&) { return QStringLiteral("OK"); });
    QPointer<FrameWidget> frame = Program->FrameView();
    frame->close();
    ASSERT_EQ(confirm.Seen.size(), 1u);
    EXPECT_TRUE(testing::WaitFor([&] { return frame.isNull(); }, 2000));
    EXPECT_EQ(Program->FrameView(), nullptr);
}

// The environment the real program is started with as a child process: its own settings
// folder, the given Qt platform, no display to fall back on, and a snapshot of the first
// frame in <folder>/shot.png that ends it.
QProcessEnvironment ProgramEnvironment(const QString& folder, const QString& config, const QString& platform) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("ZARNGAME_SNAPSHOT"), folder + QStringLiteral("/shot.png"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

// The program as a player starts it, with arguments Qt would take for its own: they are
// the name of the pattern file, which loads and becomes the stored pattern.
TEST_F(DesktopProgramTest, TheCommandLineNamesThePatternEvenWhereQtHasOptionsOfThatName) {
    const std::vector<QStringList> lines = {
        {QStringLiteral("-reverse")},
        {QStringLiteral("-platform"), QStringLiteral("xcb")},
        {QStringLiteral("-style"), QStringLiteral("Windows")},
        {QStringLiteral("--help")},  // a file of that name is no request for the usage
        {QStringLiteral("--version")},
    };
    for (const QStringList& arguments : lines) {
        const QString file = arguments.join(QLatin1Char(' '));
        SCOPED_TRACE(file.toStdString());
        QTemporaryDir folder;
        ASSERT_TRUE(QFile::copy(QString::fromStdString(DataDirectory + "/CONTRAST.BMP"), folder.filePath(file)));
        QProcess game;
        game.setProcessEnvironment(ProgramEnvironment(folder.path(), folder.path(), QStringLiteral("offscreen")));
        game.setWorkingDirectory(folder.path());
        game.start(QStringLiteral(ZARN_TEST_BIN_DIR "/zarngame"), arguments);
        ASSERT_TRUE(game.waitForFinished(60000)) << game.readAllStandardError().toStdString();
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
        EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("shot.png"))));
        // A start that loads its pattern has nothing to tell the terminal.
        EXPECT_FALSE(game.readAllStandardError().contains("zarngame")) << file.toStdString();
        const auto values = ReadSettingsFile(folder.path().toStdString() + "/zarngame/settings.reg");
        // The stored name ends in the file's own, whatever folder it is given with.
        const std::string stored = values.count("Files\\BitmapFile1") ? values.at("Files\\BitmapFile1") : "";
        EXPECT_TRUE(stored.ends_with(file.toStdString() + "\"") && !stored.ends_with("ZARN.BMP\"")) << stored;
    }
}

// With no file of that name, --help and --version answer on stdout and end, before Qt
// is asked for a window: a platform that does not exist would otherwise end the run.
TEST_F(DesktopProgramTest, HelpAndVersionPrintAndEndWithoutAWindow) {
    const std::pair<QString, QString> requests[] = {
        {QStringLiteral("--help"), QStringLiteral("Usage: zarngame [PATTERN-FILE]\n")},
        {QStringLiteral("--version"), QStringLiteral("zarngame (ZarnGame for Linux) " ZARN_TEST_VERSION "\n")},
    };
    for (const auto& [argument, firstLine] : requests) {
        SCOPED_TRACE(argument.toStdString());
        QTemporaryDir folder;
        QProcess program;
        program.setProcessEnvironment(
            ProgramEnvironment(folder.path(), folder.filePath(QStringLiteral("config")), QStringLiteral("no-such-platform")));
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(ZARN_TEST_BIN_DIR "/zarngame"), {argument});
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(firstLine)) << out.toStdString();
        EXPECT_EQ(program.readAllStandardError().toStdString(), "");
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("shot.png"))));
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("config"))));  // no settings either
    }
}

// What the process writes to its stderr meanwhile, as the terminal would show it.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        Saved = ::dup(STDERR_FILENO);
        std::FILE* file = std::tmpfile();
        File = file;
        ::dup2(::fileno(file), STDERR_FILENO);
    }
    ~StderrCapture() { Restore(); }
    // The lines of ours, without those Qt's offscreen platform adds.
    std::vector<std::string> OurLines() {
        Restore();
        std::vector<std::string> lines;
        std::rewind(File);
        char line[4096];
        while (std::fgets(line, sizeof line, File)) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (text.starts_with("zarngame")) lines.push_back(text);
        }
        return lines;
    }

private:
    void Restore() {
        if (Saved < 0) return;
        std::fflush(stderr);
        ::dup2(Saved, STDERR_FILENO);
        ::close(Saved);
        Saved = -1;
    }
    int Saved = -1;
    std::FILE* File = nullptr;
};

// A start that finds no pattern says which file and why on stderr, one line for each
// failure, and the player still gets every box of the loop: the loader's message, the
// request to pick one, the dialog (cancelled here) and the farewell. Exit code 0.
TEST_F(DesktopProgramTest, AStartWithoutAPatternSaysWhyOnStderrAndStillAsks) {
    QTemporaryDir folder;
    const std::string here = QDir(folder.path()).canonicalPath().toStdString();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
    std::ifstream in(DataDirectory + "/ZARN.BMP", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    bytes[18] = static_cast<char>(383 & 0xFF);  // 383 pixels wide
    std::ofstream(here + "/narrow.bmp", std::ios::binary) << bytes;
    const std::string cannot = "zarngame: cannot load the pattern ";
    const std::string notHere = ": not found (nor in the data folder " + DataDirectory + ")";
    const struct {
        const char* Name;
        const char* Argument;  // null: none, the stored pattern
        std::string DataFolder;
        std::vector<std::string> Lines;
        QString LoaderMessage;
    } cases[] = {
        {"an option", "--foo", DataDirectory,
         {cannot + here + "/--foo" + notHere +
          "; the game takes no options but --help and --version: anything else names a pattern file"},
         QStringLiteral("ファイルがオープンできません。")},
        {"a file that is not there", "nothere.bmp", DataDirectory, {cannot + here + "/nothere.bmp" + notHere},
         QStringLiteral("ファイルがオープンできません。")},
        {"a folder", "folder.bmp", DataDirectory, {cannot + here + "/folder.bmp: is a folder, not a file"},
         QStringLiteral("ファイルがオープンできません。")},
        {"a bitmap of another size", "narrow.bmp", DataDirectory,
         {cannot + here + "/narrow.bmp: is a bitmap of 383 x 32 pixels, not 384 x 32"},
         QStringLiteral("ファイルの形式が違います。")},
        {"no data folder", nullptr, here + "/share/zarngame",
         {"zarngame: no data folder at " + here + "/share/zarngame: not found; the shipped patterns, sounds and music "
          "are missing",
          cannot + here + "/ZARN.BMP: not found (nor in the data folder " + here + "/share/zarngame)"},
         QStringLiteral("ファイルがオープンできません。")},
    };
    CurrentFolder inside(folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ModalAnswerer answers([](QWidget& modal) {
            return qobject_cast<QFileDialog*>(&modal) ? QStringLiteral("Cancel") : QStringLiteral("OK");
        });
        StderrCapture captured;
        std::string name = "zarngame", argument = c.Argument ? c.Argument : "";
        char* argv[] = {name.data(), argument.data(), nullptr};
        DesktopOptions options = OptionsFromEnvironment(c.Argument ? 2 : 1, argv, ZARN_TEST_BIN_DIR);
        options.DataDirectory = c.DataFolder;
        Program = std::make_unique<DesktopProgram>(std::move(options));
        EXPECT_FALSE(Program->Start());
        EXPECT_EQ(captured.OurLines(), c.Lines);
        ASSERT_EQ(answers.Seen.size(), 4u);
        EXPECT_EQ(answers.Seen[0].Text, c.LoaderMessage);
        EXPECT_EQ(answers.Seen[1].Text, QStringLiteral("起動時に読み込む模様を選択してください。"));
        EXPECT_EQ(answers.Seen[2].Title, QStringLiteral("模様の選択"));
        EXPECT_EQ(answers.Seen[3].Text, QStringLiteral("模様を読み込めません。終了します。"));
        // The loop takes the quit the frame's end has asked for, with code 0.
        QObject guard;
        QTimer::singleShot(5000, &guard, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        Program.reset();
    }
}

// With the sound diagnostics asked for, each reason the sound items are greyed has one
// line, and a start with sound has none; without them a greyed item says nothing.
TEST_F(DesktopProgramTest, EachReasonTheSoundItemsAreGreyedHasItsLineWhenAskedFor) {
    // Beside the built program, not in the temporary folder: /tmp is a folder no module
    // is taken from, whatever lies there.
    const std::string missing = std::string(ZARN_TEST_BIN_DIR) + "/missing-module.so";
    const std::string built = SoundModuleBeside(ZARN_TEST_BIN_DIR);
    const struct {
        const char* Name;
        const char* Debug;
        std::string Module;
        const char* Driver;
        const char* Music;  // the stored MidiFile1, null: the shipped piece
        std::vector<std::string> Lines;
    } cases[] = {
        {"sound", "1", built, "dummy", nullptr, {}},
        {"no module", "1", missing, "dummy", nullptr,
         {"zarngame: no sound effects or music: the sound module " + missing + ": " + missing + " does not exist"}},
        {"no device", "1", built, "no_such_driver", nullptr,
         {"zarngame: no sound effects or music: no audio device could be opened: Audio target 'no_such_driver' not "
          "available"}},
        {"no music file", "1", built, "dummy", "/nowhere/piece.mid",
         {"zarngame: no music: the music file /nowhere/piece.mid: not found"}},
        {"not asked for", nullptr, missing, "no_such_driver", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Debug) ::setenv("ZARNGAME_SOUND_DEBUG", c.Debug, 1);
        ::setenv("SDL_AUDIODRIVER", c.Driver, 1);
        std::filesystem::remove(SettingsPath());
        if (c.Music) {
            std::filesystem::create_directories(Config.path().toStdString() + "/zarngame");
            std::ofstream(SettingsPath()) << "[HKEY_CURRENT_USER\\Software\\Brenfold\\ZarnGame\\Files]\n\"MidiFile1\"=\""
                                          << c.Music << "\"\n";
        }
        StderrCapture captured;
        Launch("1234", nullptr, &c.Module);
        Program->CoreFrame().OpenSound();
        EXPECT_EQ(captured.OurLines(), c.Lines);
        EXPECT_EQ(BarActions(Command::Midi)[0]->isEnabled(), c.Module == built && c.Driver == std::string("dummy") && !c.Music);
        End();
        ::unsetenv("ZARNGAME_SOUND_DEBUG");
    }
    ::setenv("SDL_AUDIODRIVER", ZARN_TEST_AUDIO_DRIVER, 1);
}

// On a desktop without X the frame draws its own caption, and every dialog it opens
// draws the same: the title, a close button that closes it, and no maximise button,
// which Qt's own decoration would offer. Run by native_wayland_test.sh on a headless
// weston, at scale 1 and 2; ZARN_TEST_SHOTS=<folder> keeps a picture of each dialog.
TEST_F(DesktopProgramTest, OnNativeWaylandTheDialogsDrawTheFramesCaption) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) GTEST_SKIP() << "not on Wayland";
    // As Launch, but without reading the field back: its pixels are of the scale.
    std::string name = "zarngame";
    char* argv[] = {name.data(), nullptr};
    Program = std::make_unique<DesktopProgram>(OptionsFromEnvironment(1, argv, ZARN_TEST_BIN_DIR));
    ASSERT_TRUE(Program->Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Program->FrameView()));
    ASSERT_NE(Program->FrameView()->OwnCaption(), nullptr);
    const QString shots = qEnvironmentVariable("ZARN_TEST_SHOTS");
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    // Checks the dialog that comes up, keeps its picture, and closes it by its caption.
    auto checkAndClose = [&](const QString& name, const QString& title) {
        auto seen = std::make_shared<bool>(false);
        testing::WhenModal([&, seen, name, title](QWidget& modal) {
            *seen = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
            CaptionBar* caption = OwnCaptionOf(modal);
            if (caption == nullptr) {
                ADD_FAILURE() << "no caption bar on " << name.toStdString();
                modal.close();  // so that the run goes on
                return;
            }
            EXPECT_TRUE(modal.windowFlags() & Qt::FramelessWindowHint);
            EXPECT_FALSE(modal.windowFlags() & Qt::WindowMaximizeButtonHint);
            EXPECT_EQ(caption->MinimiseButton(), nullptr);
            EXPECT_EQ(modal.windowTitle(), title);
            EXPECT_EQ(caption->ShownTitle(), title);  // whole, not cut short
            EXPECT_EQ(caption->height(), Program->FrameView()->OwnCaption()->height());
            if (!shots.isEmpty()) modal.grab().save(shots + QStringLiteral("/%1-scale%2.png").arg(name, scale));
            QTest::mouseClick(caption->CloseButton(), Qt::LeftButton);
        }, 10000);
        return seen;
    };
    {
        auto seen = checkAndClose(QStringLiteral("help"), QStringLiteral("ZarnGame の遊びかた"));
        QTest::keyClick(Program->FrameView(), Qt::Key_F1);
        EXPECT_TRUE(*seen);
    }
    {
        // Closing during a game asks; the close of the question answers as cancel.
        StartWithEnter();
        ASSERT_TRUE(WaitUntilWaiting());
        auto seen = checkAndClose(QStringLiteral("question"), QStringLiteral("ZarnGame!"));  // the base title
        Program->FrameView()->close();
        EXPECT_TRUE(*seen);
        EXPECT_NE(Program->FrameView(), nullptr);
    }
    {
        auto seen = checkAndClose(QStringLiteral("pattern"), QStringLiteral("模様の変更"));
        Program->CoreFrame().HandleCommand(Command::Pattern);
        EXPECT_TRUE(*seen);
    }
    if (!shots.isEmpty()) Program->FrameView()->grab().save(shots + QStringLiteral("/frame-scale%1.png").arg(scale));
    EXPECT_TRUE(GameInProgress(Record()));
}

TEST_F(DesktopProgramTest, TheGameRunsOnWhileTheHowToPlayDialogIsOpen) {
    Launch("555");
    StartWithEnter();
    bool advanced = false;
    QString captionSeen;
    ModalAnswerer answers([&](QWidget& modal) {
        // The 500 ms pause ends, the game begins and the conveyor fills the bottom row,
        // all while the dialog's own loop runs.
        advanced = testing::WaitFor([&] { return BottomRowShownFull(); }, 10000);
        captionSeen = Caption();
        QTest::keyClick(&modal, Qt::Key_Escape);
        return QString();
    });
    QTest::keyClick(Program->FrameView(), Qt::Key_F1);
    ASSERT_EQ(answers.Seen.size(), 1u);
    EXPECT_EQ(answers.Seen[0].Title, QStringLiteral("ZarnGame の遊びかた"));
    EXPECT_TRUE(advanced);
    EXPECT_EQ(captionSeen, QStringLiteral("初級 - 0"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(GameInProgress(Record()));
}

// Ended from outside (a logout, a closed terminal, Ctrl+C) while it runs, the program
// ends by itself with 0, not by the signal, and its settings file stays whole; the real
// program, so that its own main() and teardown run as a player's do.
TEST_F(DesktopProgramTest, EndedFromOutsideTheProgramEndsByItselfAndItsSettingsStayWhole) {
    const std::pair<int, const char*> ends[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};
    for (const auto& [number, name] : ends) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        QProcessEnvironment environment = ProgramEnvironment(folder.path(), folder.path(), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("ZARNGAME_SNAPSHOT"));  // it would end at the first frame
        QProcess game;
        game.setProcessEnvironment(environment);
        game.setWorkingDirectory(folder.path());
        game.start(QStringLiteral(ZARN_TEST_BIN_DIR "/zarngame"));
        ASSERT_TRUE(game.waitForStarted(20000));
        // The settings are written once the handlers are in place; past them the program
        // runs on by itself until told otherwise.
        const std::string settings = folder.path().toStdString() + "/zarngame/settings.reg";
        ASSERT_TRUE(testing::WaitFor([&] { return std::filesystem::exists(settings); }, 30000));
        ASSERT_FALSE(game.waitForFinished(500)) << game.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(game.processId()), number), 0);
        ASSERT_TRUE(game.waitForFinished(30000));
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
        const auto values = ReadSettingsFile(settings);
        EXPECT_TRUE(values.count("System\\PositionX") && values.count("System\\PositionY") && values.count("Option\\Level"));
    }
}

}  // namespace
}  // namespace zarn
