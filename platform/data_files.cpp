#include "platform/data_files.h"

#include <sys/stat.h>

namespace zarn {

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ResolveDataFile(std::string_view name, std::string_view dataDirectory) {
    std::string direct(name);
    if (direct.empty() || direct.front() == '/' || dataDirectory.empty() || IsRegularFile(direct)) {
        return direct;
    }
    std::string shipped(dataDirectory);
    if (shipped.back() != '/') shipped += '/';
    shipped += direct;
    return IsRegularFile(shipped) ? shipped : direct;
}

}  // namespace zarn
