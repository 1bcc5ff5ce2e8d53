/*
 * Decides between keeping a pattern's path as written and replacing it by one that works from
 * another folder. Both functions ask ResolveDataFile first, and both fall back to the given path
 * when the longer one would not fit the path buffer.
 */
#include "view/pattern_path.h"

#include <filesystem>
#include <system_error>

#include "state/app.h"
#include "platform/data_files.h"
#include "store/store_layout.h"

namespace zarn {

namespace {

// An unchanged result counts as not found.
bool FoundInDataDirectory(const std::string& path, std::string_view dataDirectory) {
    return ResolveDataFile(path, dataDirectory) != path;
}

// `relative` under `folder`, without its "." steps and doubled slashes. ".." stays: past
// a symbolic link it leads somewhere else than the folder above.
std::string Joined(std::string folder, std::string_view relative) {
    while (!relative.empty()) {
        size_t slash = relative.find('/');
        std::string_view step = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        // A root folder already ends in a slash. Example: "/home/u" with "./a//b.bmp" gives
        // "/home/u/a/b.bmp". The folder must not be empty, which the caller checks.
        if (folder.back() != '/') folder += '/';
        folder += step;
    }
    return folder;
}

}  // namespace

std::string RememberedPatternPath(const std::string& path, std::string_view dataDirectory) {
    if (path.empty() || path.front() == '/' || path == DefaultTileSheet) return path;
    if (FoundInDataDirectory(path, dataDirectory)) return path;
    std::error_code error;
    std::string here = std::filesystem::current_path(error).string();
    // Without a usable absolute folder there is nothing to join to, so the path stays relative.
    if (error || here.empty() || here.front() != '/') return path;
    std::string absolute = Joined(std::move(here), path);
    return absolute.size() < PathBufferSize ? absolute : path;
}

std::string DialogStartPath(const std::string& path, std::string_view dataDirectory) {
    if (path.empty() || path.front() == '/') return path;
    std::string found = ResolveDataFile(path, dataDirectory);
    return found.size() < PathBufferSize ? found : path;
}

}  // namespace zarn
