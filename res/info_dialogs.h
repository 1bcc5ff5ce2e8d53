#pragma once
// The dialogs of the help menu: how to play (ZN_PLAY), tips (ZN_INFO) and the version
// information (ZN_VERSION), as templates in dialog units.
#include <cstdint>

#include "platform/dialogs.h"

namespace zarn {

// The version dialog's figure fields, filled when it opens.
enum : int32_t {
    IdTotalMemory = 223,
    IdFreeMemory = 224,
    IdMemoryInUse = 225,
};

const DialogTemplate& PlayDialogTemplate();
const DialogTemplate& InfoDialogTemplate();
const DialogTemplate& VersionDialogTemplate();

}  // namespace zarn
