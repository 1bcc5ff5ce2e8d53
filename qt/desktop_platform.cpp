/*
 * Picks Qt's platform plugin from the environment before the application exists, and tells
 * afterwards whether it speaks Wayland.
 */
#include "qt/desktop_platform.h"

#include <QGuiApplication>
#include <cstdlib>

namespace zarn {

namespace {
bool Given(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

std::optional<std::string> PreferredPlatform(const std::function<const char*(const char*)>& environment) {
    if (Given(environment("QT_QPA_PLATFORM"))) return std::nullopt;
    if (!Given(environment("WAYLAND_DISPLAY")) || !Given(environment("DISPLAY"))) return std::nullopt;
    // Qt tries these in order, so wayland serves only when xcb cannot start.
    return std::string("xcb;wayland");
}

void PreferXcbPlatform() {
    // Overwriting matters: a variable set but empty counts as not given, and without the 1 it
    // would stay empty.
    if (auto platform = PreferredPlatform([](const char* name) { return std::getenv(name); })) {
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
}

// The plugin names "wayland", "wayland-egl" and "wayland-brcm" all speak Wayland.
bool IsNativeWayland(const QString& platformName) { return platformName.startsWith(QLatin1String("wayland")); }

bool OnNativeWayland() { return IsNativeWayland(QGuiApplication::platformName()); }

}  // namespace zarn
