// Shows the frame with the sample menus and a field painting a test pattern, and saves
// screenshots: the frame, the whole screen (with the window manager's frame when one
// runs), the open game menu with its options submenu, and the right-click menu.
//   frame_demo <output folder>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "qt/accelerators.h"
#include "qt/bitmap_image.h"
#include "qt/desktop_platform.h"
#include "qt/japanese_texts.h"
#include "qt/qt_menus.h"
#include "qt/qt_window_services.h"
#include "res/accelerators.h"
#include "res/menus.h"

namespace {

using namespace zarn;

// Twelve tiles of 32 × 32 in a row, each a colour with a lighter rim, like a pattern file.
Bitmap TestTiles() {
    Bitmap sheet;
    sheet.Width = 384;
    sheet.Height = 32;
    sheet.Pixels.resize(384 * 32);
    for (int tile = 0; tile < 12; ++tile) {
        // Steps of 30 degrees spread the twelve tiles over the hue circle, from 0 to 330. The rim
        // keeps the hue but has less saturation and full brightness.
        const uint32_t colour = QColor::fromHsv(tile * 30, 200, 200).rgb();
        const uint32_t rim = QColor::fromHsv(tile * 30, 90, 255).rgb();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The rim is two pixels wide: 0, 1, 30 and 31 in either direction.
                const bool edge = x < 2 || y < 2 || x > 29 || y > 29;
                // Rows run across the whole sheet, not across one tile: tile 2, x 5, y 1 is pixel
                // 384 + 64 + 5 = 453.
                sheet.Pixels[static_cast<size_t>(y) * 384 + tile * 32 + x] = edge ? rim : colour;
            }
        }
    }
    return sheet;
}

void Save(const QPixmap& picture, const QString& folder, const char* name) {
    const QString file = QDir(folder).filePath(QString::fromLatin1(name));
    picture.save(file);
    std::printf("%s %dx%d\n", file.toUtf8().constData(), picture.width(), picture.height());
}

// Window 0 stands for the whole screen, so this also catches the window manager's frame and open
// menus, which a widget's own grab leaves out.
QPixmap Screen() { return QGuiApplication::primaryScreen()->grabWindow(0); }

}  // namespace

int main(int argc, char** argv) {
    PreferXcbPlatform();
    QApplication app(argc, argv);
    LoadJapaneseTranslations(app);
    UseJapaneseFonts(app);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    // An optional second argument sets the cell size in pixels; 64 gives a field of 384 × 640,
    // since it is 6 cells wide and rows + 2 = 10 high.
    const int cell = argc > 2 ? std::atoi(argv[2]) : 32;
    const int rows = 8;

    FrameWidget frame;
    OwnerWindows owners;
    QtWindowServices windows(frame, owners);
    const MenuTemplate bar = MenuBarTemplate();
    const MenuTemplate popup = PopupMenuTemplate();
    QtMenus menus(frame.Bar(), bar, popup);
    Accelerators keys(frame, {AcceleratorTable().begin(), AcceleratorTable().end()});
    // Gives both menus the same mix of checked items (3 and 7) and a disabled one (5), so the
    // screenshots show each state.
    for (MenuId id : {MenuId::Bar, MenuId::Popup}) {
        menus.CheckItem(id, 3, true);
        menus.CheckItem(id, 7, true);
        menus.EnableItem(id, 5, false);
    }
    menus.CheckItem(MenuId::Bar, 9, true);
    menus.Events.OnCommand = [](int32_t id) { std::printf("command %d\n", id); };
    keys.OnCommand = [](int32_t id) { std::printf("accelerator command %d\n", id); };

    const Bitmap tiles = TestTiles();
    Bitmap icon;  // the start tile stands in for the program icon
    icon.Width = icon.Height = 32;
    for (int y = 0; y < 32; ++y) {
        // Tile 11 covers columns 352 to 383 of the sheet. Pixels are appended row by row, so y has
        // to be the outer loop.
        for (int x = 0; x < 32; ++x) icon.Pixels.push_back(tiles.At(11 * 32 + x, y));
    }
    QApplication::setWindowIcon(IconFromBitmap(icon));
    windows.FieldHandlers.OnPaint = [&](Canvas& canvas) {
        for (int y = 0; y < rows + 2; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Gives diagonal stripes; the sum reaches 5 + 9 = 14 in the last cell, which wraps
                // to tile 2.
                const int tile = (x + y) % 12;
                canvas.CopyScaled(tiles, {tile * 32, 0, 32, 32}, {x * cell, y * cell, cell, cell});
            }
        }
    };
    windows.SetFrameTitle("ZarnGame 中級 - 0");
    // The size is provisional; the layout pass below replaces it.
    windows.MoveFrame({40, 40, 100, 100});
    windows.CreateFieldWindow({0, 0, 6 * cell, (rows + 2) * cell});
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) std::printf("the frame was never shown\n");
    QTest::qWait(300);  // a window manager's frame arrives a little after the show
    // The layout pass: make the client area hold the field exactly.
    for (int pass = 0; pass < 2; ++pass) {
        // Outer minus client size is what the borders and menu bar take; adding the wanted field
        // size gives the new outer size. With 32 px cells, an outer height of 100 and a client
        // height of 78 lead to 320 + 22 = 342. The second pass corrects for a border or menu bar
        // height that changed with the first resize.
        const Rect outer = windows.FrameRect();
        const Rect client = windows.FrameClientRect();
        windows.MoveFrame({40, 40, outer.Width + 6 * cell - client.Width, outer.Height + (rows + 2) * cell - client.Height});
        QTest::qWait(200);
    }
    // Read again, because the loop's values date from before its last move.
    const Rect outer = windows.FrameRect();
    const Rect client = windows.FrameClientRect();
    std::printf("frame %d,%d %dx%d; client %d,%d %dx%d; menu bar %d\n", outer.X, outer.Y, outer.Width, outer.Height,
                client.X, client.Y, client.Width, client.Height, frame.MenuBarHeightFor(frame.width()));
    Save(frame.grab(), folder, "frame.png");
    Save(Screen(), folder, "screen.png");

    // Items are found by position, with separators counted. The first menu must keep its submenu
    // in third place: a plain action has no menu, and the calls below would then use a null
    // pointer.
    QMenu* game = frame.Bar().actions().at(0)->menu();
    frame.Bar().setActiveAction(frame.Bar().actions().at(0));
    QTest::qWait(200);
    QMenu* options = game->actions().at(2)->menu();
    game->setActiveAction(game->actions().at(2));
    // Opens the submenu level with its item and 4 px over the parent's right edge. popup() returns
    // at once, so the grabs can follow while both menus are open.
    options->popup(game->mapToGlobal(QPoint(game->width() - 4, game->actionGeometry(game->actions().at(2)).top())));
    QTest::qWait(200);
    Save(Screen(), folder, "screen_menu.png");
    Save(game->grab(), folder, "menu_game.png");
    Save(options->grab(), folder, "menu_options.png");
    options->hide();
    game->hide();
    Save(frame.Bar().actions().at(1)->menu()->grab(), folder, "menu_help.png");

    // Has to be armed before TrackPopup: no event loop runs after that call, so the timer can fire
    // only while the menu is being tracked. Hiding the menu at the end closes it without any user
    // input.
    QTimer::singleShot(300, [&] {
        Save(menus.Popup().grab(), folder, "menu_popup.png");
        Save(Screen(), folder, "screen_popup.png");
        menus.Popup().hide();
    });
    const Point at = windows.FieldToScreen({100, 120});
    menus.TrackPopup(at);
    return 0;
}
