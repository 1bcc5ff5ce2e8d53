/*
 * Turns a path into bytes in memory: OpenRegularFile admits the file, then ReadUpTo fills a vector
 * that is cut to the count read. The whole-file reader refuses a file that is too long, while the
 * other simply stops at its count.
 */
#include "sound/sound_file.h"

#include <cerrno>

#include "platform/data_files.h"

namespace zarn {

std::optional<std::vector<uint8_t>> ReadSoundFile(const std::string& path, size_t maxBytes, FileTrouble* trouble) {
    FileTrouble ignored;
    FileTrouble& why = trouble ? *trouble : ignored;
    RegularFile file;
    if (!OpenRegularFile(path, file)) {
        why = file.Trouble;
        return std::nullopt;
    }
    // Tested before the buffer is sized, so no file makes it larger than maxBytes + 1.
    if (file.Size > maxBytes) {
        why = {FileFault::TooLarge, 0};
        return std::nullopt;
    }
    // One byte more than the file should hold, so a file that grew meanwhile is refused
    // rather than read without end.
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Size) + 1);
    const ssize_t have = ReadUpTo(file.Fd, bytes.data(), bytes.size());
    if (have < 0) {
        why = {FileFault::CannotRead, errno};
        return std::nullopt;
    }
    // A file opened at 10 bytes gets 11 of room; reading 11 means it grew.
    if (static_cast<uint64_t>(have) > file.Size) {
        why = {FileFault::TooLarge, 0};
        return std::nullopt;
    }
    // Drops the spare byte, and more if the file shrank.
    bytes.resize(static_cast<size_t>(have));
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadSoundFileStart(const std::string& path, size_t count) {
    RegularFile file;
    if (!OpenRegularFile(path, file)) return std::nullopt;
    std::vector<uint8_t> bytes(count);
    const ssize_t have = ReadUpTo(file.Fd, bytes.data(), bytes.size());
    if (have < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(have));
    return bytes;
}

}  // namespace zarn
