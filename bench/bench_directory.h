#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zarn {

// A fresh folder for one benchmark's files, under $ZARN_BENCH_DIR when set (so a run can
// be pointed at the file system being measured) or the temporary folder, removed with
// everything in it at the end. Path is empty when no folder could be made.
class BenchDirectory {
public:
    explicit BenchDirectory(const char* prefix = "zarn-bench") {
        const char* base = std::getenv("ZARN_BENCH_DIR");
        std::string pattern = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                              (std::string(prefix) + "-XXXXXX");
        Path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    std::string Path;
};

}  // namespace zarn
