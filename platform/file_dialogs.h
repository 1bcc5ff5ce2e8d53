#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/owner.h"

namespace zarn {

// Open-file dialog options, one bit each, so that a request's Flags hold any set of them.
enum : uint32_t {
    OfnHideReadOnly = 0x4,
    OfnNoChangeDir = 0x8,  // keep the current directory; without it a choice moves there
    OfnPathMustExist = 0x800,
    OfnFileMustExist = 0x1000,
    OfnNoTestFileCreate = 0x10000,
};

struct OpenFileRequest {
    zarn::Owner Owner = zarn::Owner::Frame;
    std::string_view Title;
    std::string_view FilterName;     // shown to the user
    std::string_view FilterPattern;  // "*.bmp"; matched without regard to case
    uint32_t Flags = 0;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Modal. `path` holds the initial file name on entry and the chosen full path on
    // success. Returns false when the user cancelled (then `path` is unchanged).
    virtual bool GetOpenFileName(const OpenFileRequest& request, std::string& path) = 0;
};

}  // namespace zarn
