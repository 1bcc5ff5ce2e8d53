// layers <source folder>
//
// Reads the include lines of every source in the program's folders and fails when a
// folder includes one it may not, or a toolkit header shows up outside the desktop
// layer, the SDL backend and the benchmarks. The layers are the table below and nowhere
// else: the desktop on top, the rules at the bottom, the service interfaces beside them.
// A new folder must get a row before its files pass.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string_view Folder;
    std::initializer_list<std::string_view> Uses;
    bool Toolkit = false;  // may include Qt's or SDL's headers
};

// A folder's tests folder ("view/tests") may use its folder, whatever its folder may use,
// and the fakes; it needs a row only for what it takes beyond that.
constexpr std::string_view Fakes = "platform/testing";

const Layer Layers[] = {
    {"game", {}},
    {"platform", {}},
    {"platform/testing", {"platform"}},
    // The process state: the settings the rules read and the services' handles.
    {"session", {"game", "platform"}},
    {"res", {"platform", "game", "session"}},  // the high-score grid has a cell per level and place; the option rows name the flag bits
    {"store", {"session", "game", "platform", "res"}},  // the option rows
    {"sound", {"session", "game", "platform"}},
    {"sound/sdl", {"sound", "platform"}, true},
    // The high-score dialog shows and empties the tables the store keeps.
    {"dialogs", {"store", "session", "platform", "res"}},
    // The field's pixels only: the tile sheet and the drawing of the cells.
    {"view", {"session", "game", "platform"}},
    // The game's controller hosts the game: it plays its effects and music, keeps its high
    // scores and shows them, and asks view/ to draw.
    {"play", {"view", "store", "sound", "dialogs", "session", "platform", "res", "game"}},
    {"app", {"play", "store", "sound", "dialogs", "session", "platform", "res", "game"}},  // the level rows
    {"qt", {"app", "view", "store", "sound", "session", "platform", "res"}, true},
    {"qt/tools", {"qt", "res"}, true},
    {"tools/patterns", {"view", "session"}},  // the preview draws a field as the game does
    {"tools/sounds", {"session"}},  // the effect rows name the files it writes
    {"bench", {"app", "play", "view", "store", "sound/sdl", Fakes, "game"}, true},  // the pattern file read as a change reads it
    {"fuzz", {"app", "play", "view", "store", "store/tests", "sound", "sound/tests", "platform", Fakes}},
    {"app/tests", {"view", "store/tests"}},
    {"dialogs/tests", {"store/tests"}},  // the high-score tables the dialog empties
    {"play/tests", {"store/tests", "view/tests"}},  // the settings folder, the pattern files
    {"sound/tests", {"sound/sdl"}, true},  // the SDL backend's tests live with the sound tests and read its device
    {"tests", {}},
};

const Layer* RowOf(std::string_view folder) {
    for (const Layer& layer : Layers) {
        if (layer.Folder == folder) return &layer;
    }
    return nullptr;
}

bool IsTestsFolder(std::string_view folder) { return folder.ends_with("/tests"); }
std::string_view ParentOf(std::string_view folder) { return folder.substr(0, folder.rfind('/')); }

bool Known(std::string_view folder) {
    return RowOf(folder) != nullptr || (IsTestsFolder(folder) && RowOf(ParentOf(folder)) != nullptr);
}

bool MayUse(std::string_view folder, std::string_view target) {
    if (folder == target) return true;
    if (const Layer* row = RowOf(folder)) {
        if (std::find(row->Uses.begin(), row->Uses.end(), target) != row->Uses.end()) return true;
    }
    if (!IsTestsFolder(folder)) return false;
    const std::string_view parent = ParentOf(folder);
    return target == Fakes || (RowOf(parent) != nullptr && MayUse(parent, target));
}

bool MayUseToolkit(std::string_view folder) {
    if (const Layer* row = RowOf(folder)) return row->Toolkit;
    return IsTestsFolder(folder) && MayUseToolkit(ParentOf(folder));
}

// The folders a scan starts from: the first part of every folder in the table.
std::set<std::string> TopFolders() {
    std::set<std::string> tops;
    for (const Layer& layer : Layers) tops.emplace(layer.Folder.substr(0, layer.Folder.find('/')));
    return tops;
}

std::vector<fs::path> Sources(const fs::path& root) {
    std::vector<fs::path> files;
    for (const std::string& top : TopFolders()) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                files.push_back(entry.path().lexically_relative(root));
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Faults {
    int Count = 0;
    void Report(const std::string& where, const std::string& what) {
        std::printf("%s: %s\n", where.c_str(), what.c_str());
        ++Count;
    }
};

void CheckFile(const fs::path& root, const fs::path& file, Faults& faults, int& includes) {
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex toolkit(R"(^\s*#\s*include\s*<((Q|SDL)[^>]*)>)");
    const std::string folder = file.parent_path().generic_string();
    if (!Known(folder)) {
        faults.Report(file.generic_string(), folder + " is in no row of the table");
        return;
    }
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find("include") == std::string::npos) continue;
        const std::string where = file.generic_string() + ":" + std::to_string(number);
        std::smatch match;
        if (std::regex_search(line, match, quoted)) {
            ++includes;
            const std::string header = match[1];
            // A bare name is a neighbour in the same folder.
            const std::string target =
                header.find('/') == std::string::npos ? folder : fs::path(header).parent_path().generic_string();
            if (!MayUse(folder, target)) faults.Report(where, folder + " may not include " + header);
        } else if (std::regex_search(line, match, toolkit)) {
            ++includes;
            if (!MayUseToolkit(folder)) faults.Report(where, folder + " may not include <" + match[1].str() + ">");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: layers <source folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    Faults faults;
    int includes = 0;
    const std::vector<fs::path> files = Sources(root);
    for (const fs::path& file : files) CheckFile(root, file, faults, includes);
    std::printf("%zu files, %d includes, %d faults\n", files.size(), includes, faults.Count);
    return files.empty() || faults.Count > 0 ? 1 : 0;
}
