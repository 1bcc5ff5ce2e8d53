#pragma once
// A golden file: the reviewed text of one artifact (the settings file a first start
// writes, a menu outline, a dialog template), kept in the tests folder of its area and
// compared byte for byte. A test run with ZARN_REWRITE_GOLDENS=1 in its environment
// writes what it made over the golden instead of comparing: the change then shows as
// the golden's diff, which is what a review reads.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace zarn::testing {

// A golden's path from the top of the source tree, "app/tests/golden/menu_bar.txt".
// The build names the tree (ZARN_SOURCE_DIR), so any build folder finds it.
inline std::string GoldenPath(std::string_view name) { return std::string(ZARN_SOURCE_DIR) + "/" + std::string(name); }

inline bool RewritingGoldens() {
    const char* wanted = std::getenv("ZARN_REWRITE_GOLDENS");
    return wanted != nullptr && std::string_view(wanted) == "1";
}

// The golden as it is on disk; empty when there is none.
inline std::string ReadGolden(std::string_view name) {
    std::ifstream in(GoldenPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace golden_detail {

inline std::string LineAt(std::string_view text, size_t start) {
    if (start >= text.size()) return "(end of text)";
    const size_t end = text.find('\n', start);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// The first line that differs, as a diff would show it.
inline std::string FirstDifference(std::string_view golden, std::string_view made) {
    size_t at = 0;
    while (at < golden.size() && at < made.size() && golden[at] == made[at]) ++at;
    const size_t lineStart = at == 0 ? 0 : golden.substr(0, at).rfind('\n') + 1;
    size_t line = 1;
    for (size_t i = 0; i < lineStart; ++i) line += golden[i] == '\n';
    std::ostringstream out;
    out << "first difference at line " << line << " (byte " << at << "):\n"
        << "- " << LineAt(golden, lineStart) << "\n"
        << "+ " << LineAt(made, lineStart);
    return out.str();
}

}  // namespace golden_detail

// Whether `made` is the golden `name`, byte for byte; under ZARN_REWRITE_GOLDENS=1 it
// becomes the golden.
inline ::testing::AssertionResult MatchesGolden(std::string_view name, std::string_view made) {
    const std::string path = GoldenPath(name);
    if (RewritingGoldens()) {
        // Whole or not at all: another test may be reading the same golden meanwhile.
        if (ReadGolden(name) != made) {
            const std::string fresh = path + ".new" + std::to_string(::getpid());
            std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
            out << made;
            if (!out.flush() || std::rename(fresh.c_str(), path.c_str()) != 0) {
                return ::testing::AssertionFailure() << "cannot write " << path;
            }
        }
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure() << path << " is missing: run the test with ZARN_REWRITE_GOLDENS=1 to write it";
    }
    const std::string golden = ReadGolden(name);
    if (golden == made) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " differs from what the test made; "
                                         << golden_detail::FirstDifference(golden, made)
                                         << "\n(ZARN_REWRITE_GOLDENS=1 rewrites the golden: read its diff in review)";
}

}  // namespace zarn::testing
