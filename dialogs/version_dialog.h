#pragma once
// The procedure of the version dialog (ZN_VERSION): it fills in the machine's physical
// memory, total and free in kilobytes and the share in use, when the dialog opens.
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/system_info.h"

namespace zarn {

struct MemoryTexts {
    std::string Total;  // "16,384 KB"
    std::string Free;   // "4,096 KB"
    std::string InUse;  // "75 %", never grouped
};

// The three figures as the dialog shows them, kilobytes rounded down and grouped with
// `separator`, the share in use rounded down.
MemoryTexts FormatMemory(const MemoryStatus& memory, std::string_view separator);

class VersionDialogProc final : public DialogProcedure {
public:
    explicit VersionDialogProc(SystemInfo& system) : System(system) {}
    bool OnInit(DialogContext& dialog) override;
    bool OnCommand(DialogContext& dialog, int32_t id) override;

private:
    SystemInfo& System;
};

}  // namespace zarn
