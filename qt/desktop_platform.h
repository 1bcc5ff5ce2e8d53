#pragma once
// Which of Qt's platform plugins the program runs on: chosen before QApplication exists,
// and asked once afterwards, since native Wayland changes what the frame can do.
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace zarn {

// Window placement and always-on-top need X11: under Wayland with an X server at hand,
// the xcb plugin, with Wayland as the fallback. nullopt leaves the choice to Qt.
std::optional<std::string> PreferredPlatform(const std::function<const char*(const char*)>& environment);
// Applies PreferredPlatform to the process environment; call before QApplication.
void PreferXcbPlatform();
// True when Qt runs on Wayland itself, not on X11 or Xwayland: there a client is told
// nothing of where its window is, and Qt's own decoration does not fit our frame.
bool IsNativeWayland(const QString& platformName);
bool OnNativeWayland();

}  // namespace zarn
