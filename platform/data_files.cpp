#include "platform/data_files.h"

#include <sys/stat.h>

namespace zarn {

namespace {
bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

std::string ResolveDataFile(std::string_view name, std::string_view dataDirectory) {
    std::string direct(name);
    if (direct.empty() || direct.front() == '/' || dataDirectory.empty() || IsFile(direct)) {
        return direct;
    }
    std::string shipped(dataDirectory);
    if (shipped.back() != '/') shipped += '/';
    shipped += direct;
    return IsFile(shipped) ? shipped : direct;
}

}  // namespace zarn
