#include "play/pattern_path.h"

#include <filesystem>
#include <system_error>

#include "session/session.h"
#include "platform/data_files.h"
#include "store/store_layout.h"

namespace zarn {

namespace {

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
        if (folder.back() != '/') folder += '/';
        folder += step;
    }
    return folder;
}

// The bare name that finds `path` from here, when `path` lies in the data folder
// itself (not below it): compared by canonical folders, so a link to the data folder or a
// path with ".." steps in it counts too. Empty when there is none.
std::string NameInDataFolder(const std::string& path, std::string_view dataDirectory) {
    namespace fs = std::filesystem;
    if (dataDirectory.empty()) return {};
    const fs::path file(path);
    const std::string name = file.filename().string();
    if (name.empty() || name == "." || name == "..") return {};
    std::error_code error;
    const fs::path folder = fs::canonical(file.parent_path(), error);
    if (error) return {};
    const fs::path data = fs::canonical(fs::path(dataDirectory), error);
    if (error || folder != data) return {};
    // The current folder comes first: a file of the same name there would be found instead.
    if (!fs::equivalent(ResolveDataFile(name, dataDirectory), file, error) || error) return {};
    return name;
}

}  // namespace

std::string RememberedPatternPath(const std::string& path, std::string_view dataDirectory) {
    if (path.empty() || path == DefaultTileSheet) return path;
    if (path.front() == '/') {
        std::string name = NameInDataFolder(path, dataDirectory);
        return name.empty() ? path : name;
    }
    if (FoundInDataDirectory(path, dataDirectory)) return path;
    std::error_code error;
    std::string here = std::filesystem::current_path(error).string();
    if (error || here.empty() || here.front() != '/') return path;
    std::string absolute = Joined(std::move(here), path);
    if (std::string name = NameInDataFolder(absolute, dataDirectory); !name.empty()) return name;
    return absolute.size() < PathBufferSize ? absolute : path;
}

std::string DialogStartPath(const std::string& path, std::string_view dataDirectory) {
    namespace fs = std::filesystem;
    if (path.empty()) return path;
    std::string start = path;
    if (path.front() != '/') {
        std::string found = ResolveDataFile(path, dataDirectory);
        if (found.size() < PathBufferSize) start = std::move(found);
    }
    const fs::path folder = fs::path(start).parent_path();
    std::error_code error;
    if (folder.empty() || fs::is_directory(folder, error) || dataDirectory.empty()) return start;
    std::string data(dataDirectory);
    if (data.back() != '/') data += '/';
    std::string same = data + fs::path(start).filename().string();
    return IsRegularFile(same) && same.size() < PathBufferSize ? same : data;
}

}  // namespace zarn
