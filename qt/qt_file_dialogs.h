#pragma once
#include "platform/file_dialogs.h"
#include "qt/owner_windows.h"

namespace zarn {

// Qt's own open-file dialog (not the desktop's), so its texts follow Qt's Japanese
// translation and its loop keeps delivering timers like every other modal window.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(const OwnerWindows& owners) : Owners(owners) {}
    bool GetOpenFileName(const OpenFileRequest& request, std::string& path) override;

private:
    const OwnerWindows& Owners;
};

// The name filter the dialog is given: the shown name, then the pattern in lower and
// upper case, which the dialog hides from view.
QString OpenFileNameFilter(std::string_view filterName, std::string_view pattern);

}  // namespace zarn
