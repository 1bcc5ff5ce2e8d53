#include "qt/qt_system_info.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "res/menus.h"

namespace zarn {

int32_t QtSystemInfo::MenuBarHeight() {
    // One line of menu bar in the application font, with the program's own first label,
    // so a fallback font for the kana counts too.
    QMenuBar bar;
    bar.setNativeMenuBar(false);
    bar.addMenu(QString::fromStdString(MenuLabel(MenuBarTemplate().Menus.front())));
    return bar.sizeHint().height();
}

// The style's figure, never the window manager's frame: that is known only once the
// frame is shown, and a fit test that used it from then on could reverse the one made
// at start-up.
int32_t QtSystemInfo::CaptionHeight() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

// The whole screen, as the fit test was made for; panels do not count against it.
int32_t QtSystemInfo::ScreenHeight() {
    QScreen* screen = Frame && Frame->screen() ? Frame->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

namespace {

int64_t Overlap(int64_t start, int64_t length, int64_t otherStart, int64_t otherLength) {
    return std::max<int64_t>(0, std::min(start + length, otherStart + otherLength) - std::max(start, otherStart));
}

// How far a point lies outside a rectangle, in each direction, squared; 0 inside.
int64_t SquaredDistance(int64_t x, int64_t y, const QRect& r) {
    const int64_t dx = std::max<int64_t>({0, r.left() - x, x - (int64_t{r.left()} + r.width())});
    const int64_t dy = std::max<int64_t>({0, r.top() - y, y - (int64_t{r.top()} + r.height())});
    return dx * dx + dy * dy;
}

}  // namespace

// Computed in 64 bits: a stored position may lie anywhere in the 32-bit range.
Rect QtSystemInfo::WorkArea(Rect frame) {
    QScreen* best = nullptr;
    int64_t bestOverlap = 0;
    int64_t bestDistance = 0;
    const int64_t centreX = int64_t{frame.X} + frame.Width / 2;
    const int64_t centreY = int64_t{frame.Y} + frame.Height / 2;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const int64_t overlap = Overlap(frame.X, frame.Width, g.x(), g.width()) *
                                Overlap(frame.Y, frame.Height, g.y(), g.height());
        const int64_t distance = SquaredDistance(centreX, centreY, g);
        if (best == nullptr || overlap > bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
            best = screen;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    if (best == nullptr) return {};
    const QRect area = best->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

std::vector<Rect> QtSystemInfo::Screens() {
    std::vector<Rect> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        screens.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    return screens;
}

uint32_t QtSystemInfo::TickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);  // wraps after 49.7 days, as the tick count does
}

std::string QtSystemInfo::CurrentDirectory() {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::optional<MemoryStatus> ParseMemInfo(std::string_view text) {
    std::optional<uint64_t> total;
    std::optional<uint64_t> available;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        uint64_t kilobytes = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), kilobytes);
        if (error != std::errc() || kilobytes > UINT64_MAX / 1024) continue;
        if (name == "MemTotal") total = kilobytes * 1024;
        if (name == "MemAvailable") available = kilobytes * 1024;
    }
    if (!total || !available || *total == 0) return std::nullopt;
    return MemoryStatus{*total, std::min(*available, *total)};
}

// The free figure is MemAvailable, what programs can still have without swapping (the
// page cache counted), not the smaller MemFree; where the file does not give both,
// sysinfo's free memory and buffers stand in.
MemoryStatus QtSystemInfo::Memory() {
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    if (auto parsed = ParseMemInfo(text.str())) return *parsed;
    struct sysinfo figures {};
    if (::sysinfo(&figures) != 0) return {};
    const uint64_t unit = figures.mem_unit ? figures.mem_unit : 1;
    return {figures.totalram * unit, (figures.freeram + figures.bufferram) * unit};
}

std::optional<std::string> QtSystemInfo::ThousandsSeparator() {
    // The user's numeric locale, read without changing the process's own. A locale that
    // groups no digits (C, POSIX) names an empty separator; that counts as none, so the
    // figures are grouped with the default rather than left in one run.
    locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return std::nullopt;
    const char* separator = ::nl_langinfo_l(THOUSEP, user);
    std::optional<std::string> result;
    if (separator != nullptr && *separator != '\0') result = separator;
    ::freelocale(user);
    return result;
}

}  // namespace zarn
