// texts <source folder>
//
// Reads every source the program is built from and fails when a string or character
// literal outside res/ holds a byte that is not ASCII: the texts the player reads (the
// Japanese of the windows, a symbol of the high-score table) live in res/, so that they
// are read, reviewed and changed in one place. Comments may quote them, and the tests,
// the fakes and the tools that are not shipped may use them as they like. Escapes such as
// "\xEF\xBB\xBF" are left alone: a text spelt in escapes is no text anyone reads here.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the program and its sound module, and those of them that ship nothing.
constexpr std::string_view Shipped[] = {"game", "platform", "session", "res", "store", "sound",
                                        "dialogs", "view", "play", "app", "qt"};
constexpr std::string_view NotShipped[] = {"platform/testing", "qt/tools"};
constexpr std::string_view TextsFolder = "res";

bool Within(std::string_view folder, std::string_view top) {
    return folder == top || (folder.starts_with(top) && folder[top.size()] == '/');
}

bool Checked(std::string_view folder) {
    if (Within(folder, TextsFolder)) return false;
    if (folder == "tests" || folder.ends_with("/tests") || folder.find("/tests/") != std::string_view::npos) return false;
    if (std::any_of(std::begin(NotShipped), std::end(NotShipped), [&](std::string_view n) { return Within(folder, n); })) {
        return false;
    }
    return std::any_of(std::begin(Shipped), std::end(Shipped), [&](std::string_view s) { return Within(folder, s); });
}

std::vector<fs::path> Sources(const fs::path& root) {
    std::vector<fs::path> files;
    for (std::string_view top : Shipped) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            const fs::path file = entry.path().lexically_relative(root);
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h") &&
                Checked(file.parent_path().generic_string())) {
                files.push_back(file);
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Literal {
    int Line;
    std::string Text;  // as written, without its quotes
};

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The string and character literals of `source`, past its comments. A raw string keeps
// what it holds up to its own delimiter; a digit separator (1'000) opens no literal.
std::vector<Literal> LiteralsOf(const std::string& source) {
    std::vector<Literal> literals;
    int line = 1;
    size_t at = 0;
    const size_t size = source.size();
    const auto advance = [&](size_t to) {
        line += static_cast<int>(std::count(source.begin() + static_cast<std::ptrdiff_t>(at),
                                            source.begin() + static_cast<std::ptrdiff_t>(std::min(to, size)), '\n'));
        at = std::min(to, size);
    };
    while (at < size) {
        const char c = source[at];
        if (c == '/' && at + 1 < size && source[at + 1] == '/') {
            advance(source.find('\n', at) == std::string::npos ? size : source.find('\n', at));
        } else if (c == '/' && at + 1 < size && source[at + 1] == '*') {
            const size_t end = source.find("*/", at + 2);
            advance(end == std::string::npos ? size : end + 2);
        } else if (std::isdigit(static_cast<unsigned char>(c)) && (at == 0 || !IdentifierChar(source[at - 1]))) {
            size_t end = at;
            while (end < size && (IdentifierChar(source[end]) || source[end] == '.' || source[end] == '\'')) ++end;
            advance(end);
        } else if (c == '"' && at > 0 && source[at - 1] == 'R') {
            const size_t open = std::min(source.find('(', at), size - 1);
            const std::string close = ")" + source.substr(at + 1, open - at - 1) + "\"";
            const size_t end = source.find(close, open);
            const size_t stop = end == std::string::npos ? size : end;
            literals.push_back({line, source.substr(open + 1, stop - open - 1)});
            advance(end == std::string::npos ? size : end + close.size());
        } else if (c == '"' || c == '\'') {
            size_t end = at + 1;
            while (end < size && source[end] != c && source[end] != '\n') end += source[end] == '\\' ? 2 : 1;
            literals.push_back({line, source.substr(at + 1, std::min(end, size) - at - 1)});
            advance(end + 1);
        } else {
            ++at;
            if (c == '\n') ++line;
        }
    }
    return literals;
}

bool NotAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: texts <source folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    int faults = 0;
    const std::vector<fs::path> files = Sources(root);
    for (const fs::path& file : files) {
        std::ifstream in(root / file, std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = file.generic_string();
        for (const Literal& literal : LiteralsOf(source)) {
            if (!NotAscii(literal.Text)) continue;
            std::printf("%s:%d: a text outside res/: \"%s\"\n", name.c_str(), literal.Line, literal.Text.c_str());
            ++faults;
        }
    }
    std::printf("%zu files, %d faults\n", files.size(), faults);
    return files.empty() || faults > 0 ? 1 : 0;
}
