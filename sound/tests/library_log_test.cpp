// The sound libraries' diagnostics pass at a bounded rate, and what is dropped is told.
#include <gtest/gtest.h>

#include "sound/sdl/library_log.h"

namespace zarn {
namespace {

TEST(LibraryLog, AFloodPassesAFewLinesASecondAndTellsWhatItDropped) {
    using namespace std::chrono_literals;
    // Three lines a second, ten bytes each; the notice of drops counts toward neither, so "six",
    // the long line and "eight" all pass after it.
    LogRateLimit limit(3, 10);
    const LogRateLimit::Clock::time_point start{1h};
    const struct {
        std::chrono::milliseconds At;
        const char* Line;
        // Empty means dropped; the next line that passes reports the count, which then restarts: 2
        // at 1000ms, 1 at 5000ms.
        const char* Written;
    } steps[] = {
        {0ms, "one", "one\n"},
        {100ms, "two\n", "two\n"},
        {200ms, "three", "three\n"},
        {300ms, "four", ""},
        {999ms, "five", ""},
        {1000ms, "six", "(sound library messages dropped: 2)\nsix\n"},
        {1100ms, "a line longer than ten bytes\n", "a line lon\n"},
        {1200ms, "eight", "eight\n"},
        {1300ms, "nine", ""},
        {5000ms, "ten", "(sound library messages dropped: 1)\nten\n"},
    };
    // The steps share one limit, so their order matters.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Line);
        EXPECT_EQ(limit.Pass(step.Line, start + step.At), step.Written);
    }
}

}  // namespace
}  // namespace zarn
