#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/system_info.h"

namespace zarn {

class QtSystemInfo final : public SystemInfo {
public:
    // `frame` names the screen whose height counts.
    explicit QtSystemInfo(QWidget* frame = nullptr) : Frame(frame) {}
    int32_t MenuBarHeight() override;
    int32_t CaptionHeight() override;
    int32_t ScreenHeight() override;
    Rect WorkArea(Rect frame) override;
    std::vector<Rect> Screens() override;
    uint32_t TickCount() override;
    std::string CurrentDirectory() override;
    MemoryStatus Memory() override;
    std::optional<std::string> ThousandsSeparator() override;

private:
    QPointer<QWidget> Frame;
};

// /proc/meminfo's text read into total and available bytes; nullopt when it lacks them.
std::optional<MemoryStatus> ParseMemInfo(std::string_view text);

}  // namespace zarn
