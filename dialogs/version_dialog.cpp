#include "dialogs/version_dialog.h"

#include <algorithm>
#include <limits>

#include "dialogs/group_thousands.h"
#include "dialogs/info_dialog.h"
#include "res/info_dialogs.h"
#include "res/texts.h"

namespace zarn {
namespace {

std::string Kilobytes(uint64_t bytes, std::string_view separator) {
    return GroupThousands(std::to_string(bytes / 1024), separator) + std::string(texts::version_dialog::Kilobytes);
}

// Figures from the system are taken as they come, but a total of 0 or a free amount
// above the total would divide by zero or wrap round; both read as nothing in use.
uint64_t PercentInUse(const MemoryStatus& memory) {
    if (memory.TotalBytes == 0) return 0;
    uint64_t used = memory.TotalBytes - std::min(memory.AvailableBytes, memory.TotalBytes);
    if (used <= std::numeric_limits<uint64_t>::max() / 100) return used * 100 / memory.TotalBytes;
    // Beyond some 180 petabytes the product no longer fits; the rounding then differs
    // by less than a percent.
    return std::min<uint64_t>(used / (memory.TotalBytes / 100), 100);
}

}  // namespace

MemoryTexts FormatMemory(const MemoryStatus& memory, std::string_view separator) {
    return {
        Kilobytes(memory.TotalBytes, separator),
        Kilobytes(memory.AvailableBytes, separator),
        std::to_string(PercentInUse(memory)) + std::string(texts::version_dialog::Percent),
    };
}

bool VersionDialogProc::OnInit(DialogContext& dialog) {
    MemoryTexts texts = FormatMemory(System.Memory(), UserThousandsSeparator(System));
    dialog.SetItemText(IdTotalMemory, texts.Total);
    dialog.SetItemText(IdFreeMemory, texts.Free);
    dialog.SetItemText(IdMemoryInUse, texts.InUse);
    return true;
}

bool VersionDialogProc::OnCommand(DialogContext& dialog, int32_t id) { return CloseOnOkOrCancel(dialog, id); }

}  // namespace zarn
