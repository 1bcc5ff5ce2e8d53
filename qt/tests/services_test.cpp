// The smaller services: the music notice hand-over, the system figures, start-up.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <map>
#include <thread>
#include <unistd.h>

#include "qt/bitmap_image.h"
#include "qt/desktop_platform.h"
#include "qt/japanese_texts.h"
#include "qt/music_notify.h"
#include "qt/qt_system_info.h"
#include "qt/qt_timers.h"
#include "qt/tests/qt_test_support.h"

namespace zarn {
namespace {

// The sink is built on the GUI thread and called from a second one. Both the order of the codes
// and the thread the handler ran on are recorded.
TEST(MusicNotifySink, DeliversOnTheGuiThreadWhenPostedFromAnother) {
    QObject context;
    std::vector<uint32_t> codes;
    std::vector<bool> onGuiThread;
    QtMusicNotifySink sink(context, [&](uint32_t code) {
        codes.push_back(code);
        onGuiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
    });
    std::atomic<bool> posted{false};
    std::thread device([&] {
        sink.PostMusicNotice(MciNotifySuccessful);
        sink.PostMusicNotice(MciNotifyAborted);
        posted = true;
    });
    // The GUI thread does not turn its event loop between the posts and the checks below, so both
    // notices must still be queued. A sink that called its handler directly would have filled
    // codes by now.
    device.join();
    EXPECT_TRUE(posted);
    EXPECT_TRUE(codes.empty());  // nothing runs on the device's thread
    // Waiting turns the event loop, which is what delivers the queued notices.
    ASSERT_TRUE(testing::WaitFor([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes, (std::vector<uint32_t>{MciNotifySuccessful, MciNotifyAborted}));
    EXPECT_EQ(onGuiThread, (std::vector<bool>{true, true}));
}

// One number under two owners is two timers: each expires to its own owner's handler
// with the number it armed, and a cancel stops only its own.
TEST(Timers, EachOwnerHasTimersOfItsOwn) {
    QtTimers timers;
    std::map<TimerOwner, std::vector<uint32_t>> expiries;
    timers.Events.OnField = [&](uint32_t id) { expiries[TimerOwner::Field].push_back(id); };
    timers.Events.OnFrame = [&](uint32_t id) { expiries[TimerOwner::Frame].push_back(id); };
    ASSERT_TRUE(timers.Arm(TimerOwner::Field, 1, 5));
    ASSERT_TRUE(timers.Arm(TimerOwner::Frame, 1, 5));
    // Two expiries from each owner show that a timer repeats after being armed once.
    ASSERT_TRUE(testing::WaitFor(
        [&] { return expiries[TimerOwner::Field].size() >= 2 && expiries[TimerOwner::Frame].size() >= 2; }));

    timers.Cancel(TimerOwner::Frame, 1);
    // Counted right after the cancel with no event loop turn between, so one more Frame expiry
    // would show up as a difference.
    const size_t frameExpiries = expiries[TimerOwner::Frame].size();
    const size_t fieldExpiries = expiries[TimerOwner::Field].size();
    // Both timers have a 5 ms period, so three more Field expiries give a Frame timer that was
    // still running time to betray itself.
    ASSERT_TRUE(testing::WaitFor([&] { return expiries[TimerOwner::Field].size() >= fieldExpiries + 3; }));
    EXPECT_EQ(expiries[TimerOwner::Frame].size(), frameExpiries);
    for (const auto& [owner, ids] : expiries) EXPECT_EQ(ids, std::vector<uint32_t>(ids.size(), 1u));
    timers.CancelAll();
}

TEST(SystemInfo, ReadsTheFiguresOfThisMachine) {
    QtSystemInfo system;
    QMenuBar bar;
    bar.addMenu(QStringLiteral("ゲーム(&Gｹ)"));
    // The height depends on the font and style, so it is compared with a real menu bar holding a
    // Japanese title instead of a fixed number.
    EXPECT_EQ(system.MenuBarHeight(), bar.sizeHint().height());
    EXPECT_GT(system.MenuBarHeight(), 10);
    EXPECT_GT(system.CaptionHeight(), 0);
    EXPECT_GT(system.ScreenHeight(), 0);
    // The whole screen's height; the work area of the only screen, also for a frame
    // placed as far off it as a stored position can put it.
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(system.ScreenHeight(), screen->geometry().height());
    const QRect area = screen->availableGeometry();
    const Rect expected{area.x(), area.y(), area.width(), area.height()};
    EXPECT_EQ(system.WorkArea({10, 10, 198, 430}), expected);
    // The far edge, 2147483647 + 198, does not fit in 32 bits, so this also covers the arithmetic
    // on the frame's position and size.
    EXPECT_EQ(system.WorkArea({INT32_MAX, INT32_MAX, 198, 430}), expected);
    // The other extreme: -2147483648 + 2147483647 puts the far edge at -1, just off a screen that
    // starts at 0.
    EXPECT_EQ(system.WorkArea({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}), expected);

    const uint32_t first = system.TickCount();
    QTest::qWait(20);
    const uint32_t later = system.TickCount();
    // The unsigned difference stays right even if the counter wraps between the readings. The
    // lower bound leaves 5 ms for coarse clocks; the upper one catches a wrong unit, as 20 ms
    // counted in microseconds would give about 20000.
    EXPECT_GE(later - first, 15u);
    EXPECT_LT(later - first, 5000u);

    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(system.CurrentDirectory(), here);

    const MemoryStatus memory = system.Memory();
    // The bound is 67108864 bytes. It also catches a total left in kB: 16 GiB would then read as
    // 16777216 and fail.
    EXPECT_GT(memory.TotalBytes, 64ull << 20);
    EXPECT_LE(memory.AvailableBytes, memory.TotalBytes);
}

// A kB here is 1024 bytes: 16384 kB gives 16777216 and 4096 kB gives 4194304. The MemFree line
// between the two is passed over.
TEST(SystemInfo, ParsesMemInfoAndRejectsWhatItCannotRead) {
    const auto parsed = ParseMemInfo("MemTotal:       16384 kB\nMemFree:  1 kB\nMemAvailable:    4096 kB\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->TotalBytes, 16777216u);
    EXPECT_EQ(parsed->AvailableBytes, 4194304u);
    EXPECT_FALSE(ParseMemInfo(""));
    EXPECT_FALSE(ParseMemInfo("MemTotal: 0 kB\nMemAvailable: 0 kB"));
    EXPECT_FALSE(ParseMemInfo("MemTotal: lots\nMemAvailable: 5 kB"));
    // The number is above the largest 64-bit value, about 1.8 × 10^19, and must be refused, not
    // wrapped into a plausible size.
    EXPECT_FALSE(ParseMemInfo("MemTotal: 99999999999999999999 kB\nMemAvailable: 5 kB"));
    // The lines come in reverse order, and 20 kB available of 10 kB in total is cut down to the
    // total.
    const auto clipped = ParseMemInfo("MemAvailable: 20 kB\nMemTotal: 10 kB");
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->AvailableBytes, clipped->TotalBytes);
}

// LC_ALL outranks LC_NUMERIC and LANG, so setting it alone decides the locale whatever the machine
// uses.
TEST(SystemInfo, TheCLocaleNamesNoThousandsSeparator) {
    const char* before = std::getenv("LC_ALL");
    // Copied because the setenv below may invalidate the pointer getenv returned. Afterwards that
    // pointer serves only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(QtSystemInfo().ThousandsSeparator(), std::nullopt);
    if (before) ::setenv("LC_ALL", saved.c_str(), 1); else ::unsetenv("LC_ALL");
}

TEST(Startup, PrefersXcbUnderWaylandOnlyWhenAnXServerIsThereAndNothingIsChosen) {
    struct Case {
        std::map<std::string, std::string> Environment;
        std::optional<std::string> Platform;
    };
    // Qt tries the names in "xcb;wayland" from left to right, so Wayland remains the fallback.
    // nullopt means no preference, as when DISPLAY is missing or QT_QPA_PLATFORM already names a
    // platform.
    const std::vector<Case> cases = {
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, "xcb;wayland"},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, std::nullopt},
        {{{"DISPLAY", ":0"}}, std::nullopt},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, std::nullopt},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}}, "xcb;wayland"},
        {{{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Answers as getenv does, with null for a missing name, so the cases never touch the real
        // environment. The pointers stay valid because the map outlives the call.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.Environment.find(name);
            return it == c.Environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(PreferredPlatform(lookup), c.Platform);
    }
}

// Xwayland reports "xcb": only Qt's own Wayland plugins leave positions to the compositor.
TEST(Startup, OnlyQtsWaylandPluginsCountAsNativeWayland) {
    for (const char* name : {"wayland", "wayland-egl", "wayland-brcm"}) EXPECT_TRUE(IsNativeWayland(name)) << name;
    for (const char* name : {"xcb", "offscreen", "eglfs", ""}) EXPECT_FALSE(IsNativeWayland(name)) << name;
    EXPECT_FALSE(OnNativeWayland());  // the tests run offscreen
}

TEST(Startup, QtSpeaksJapaneseAndTheFontsDrawJapanese) {
    // The test main loaded the translation as the program does.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("開く(&O)"));
    // Mixes kanji, half-width kana, full-width letters and brackets, symbols and an ideographic
    // space. A font lacking one of the characters fails.
    const QString texts = QStringLiteral("ゲーム(&Gｹ)ＢＧＭ模様の変更☆●　タイプ１［；］");
    EXPECT_TRUE(DrawsAllOf(QApplication::font(), texts));
    EXPECT_TRUE(DrawsAllOf(DialogFont(), texts));
    // A proportional face: a fixed-width one sets "Version 2.12" as if typed.
    EXPECT_EQ(DialogFont().families(), QStringList{QStringLiteral("IPAPGothic")});
    const QFontMetrics dialogMetrics(DialogFont());
    // families() returns the names asked for, not the face found, so the widths are measured too:
    // in a fixed-width face i and M would be equal.
    EXPECT_LT(dialogMetrics.horizontalAdvance(QLatin1Char('i')), dialogMetrics.horizontalAdvance(QLatin1Char('M')));
    // U+E000 opens Unicode's private use area. The case shows that DrawsAllOf can answer no,
    // without which the checks above would prove little.
    EXPECT_FALSE(DrawsAllOf(DialogFont(), QString(QChar(0xE000))));  // a character no font has
}

// Pixels are 0xAARRGGBB, the layout QImage::pixel returns, so red and green come back unchanged.
TEST(Startup, TurnsABitmapIntoAnIcon) {
    Bitmap bitmap;
    bitmap.Width = 2;
    bitmap.Height = 1;
    bitmap.Pixels = {0xFFFF0000u, 0xFF00FF00u};
    const QImage image = ImageFromBitmap(bitmap);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(1, 0), 0xFF00FF00u);
    EXPECT_FALSE(IconFromBitmap(bitmap).isNull());
    // One pixel is left for a 2 × 1 bitmap. The result must be a null image, since copying the
    // full row would read past the end of Pixels.
    bitmap.Pixels.pop_back();
    EXPECT_TRUE(ImageFromBitmap(bitmap).isNull());
}

}  // namespace
}  // namespace zarn
