/*
 * Turns a failed file access into words for one line on the terminal. TroubleOfOpenError sorts an
 * error number into a FileFault, and TroubleWords makes the phrase, adding the system's error name
 * where the fault alone says too little. PrintablePath and AbsolutePath prepare the path to go
 * with it, and WriteStderrLine sends the finished line.
 */
#include "platform/file_fault.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zarn {

namespace {

struct ErrorRow {
    int Error;
    FileFault Fault;
};

constexpr ErrorRow OpenErrors[] = {
    {ENOENT, FileFault::NotFound},     {ENOTDIR, FileFault::NotFound},  {EACCES, FileFault::NoPermission},
    {EPERM, FileFault::NoPermission},  {EISDIR, FileFault::Folder},     {ENXIO, FileFault::NotRegular},
    {EFBIG, FileFault::TooLarge},      {EOVERFLOW, FileFault::TooLarge},
};

// Indexed by the value of FileFault, so the order must match the enum and a new fault needs its
// words at the same place.
constexpr std::string_view FaultWords[] = {
    "",
    "not found",
    "no permission to read it",
    "is a folder, not a file",
    "is not a regular file (a pipe, a device or a socket)",
    "is not a folder",
    "is too large",
    "cannot be opened",
    "cannot be read",
};

// glibc's names of the error numbers are ASCII in every locale ("EIO", "ELOOP").
std::string ErrorName(int error) {
    // The description is null for an unknown number, which then prints as " (error 9999)"; a known
    // one gives " (EIO: Input/output error)". Zero gives nothing.
    if (const char* name = ::strerrordesc_np(error); name != nullptr && error != 0) {
        const char* symbol = ::strerrorname_np(error);
        return std::string(" (") + (symbol ? symbol : "") + ": " + name + ")";
    }
    return error != 0 ? " (error " + std::to_string(error) + ")" : std::string();
}

// The length of the UTF-8 sequence starting at `at`, or 0 when none starts there.
size_t Utf8Length(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence, so none of
    // them counts as a lead byte.
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || text.size() - at < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if (lead == 0xE0 && byte(at + 1) < 0xA0) return 0;
    // ED A0 would begin U+D800, the first surrogate.
    if (lead == 0xED && byte(at + 1) >= 0xA0) return 0;
    if (lead == 0xF0 && byte(at + 1) < 0x90) return 0;
    // F4 90 would begin U+110000.
    if (lead == 0xF4 && byte(at + 1) >= 0x90) return 0;
    return length;
}

}  // namespace

FileTrouble TroubleOfOpenError(int error) {
    for (const ErrorRow& row : OpenErrors) {
        if (row.Error == error) return {row.Fault, error};
    }
    return {FileFault::CannotOpen, error};
}

std::string TroubleWords(const FileTrouble& trouble) {
    std::string words(FaultWords[static_cast<size_t>(trouble.Fault)]);
    if (trouble.Fault == FileFault::CannotOpen || trouble.Fault == FileFault::CannotRead) {
        words += ErrorName(trouble.Error);
    }
    return words;
}

std::string PrintablePath(std::string_view path) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    for (size_t at = 0; at < path.size();) {
        const auto byte = static_cast<unsigned char>(path[at]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += path[at++];
            continue;
        }
        if (size_t length = byte >= 0x80 ? Utf8Length(path, at) : 0; length != 0) {
            shown.append(path.substr(at, length));
            at += length;
            continue;
        }
        // A backslash is doubled so that a name really containing \x0a cannot be mistaken for an
        // escaped newline. Only one byte is consumed, so the search for valid UTF-8 resumes at the
        // next.
        shown += byte == '\\' ? std::string("\\\\") : std::string{'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
        ++at;
    }
    return shown;
}

std::string AbsolutePath(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    char folder[4096];
    if (::getcwd(folder, sizeof folder) == nullptr) return std::string(path);
    std::string absolute(folder);
    // In the root folder the slash is already there: "x" becomes "/x", not "//x".
    if (absolute.back() != '/') absolute += '/';
    // "./x" and "x" name one file; the shorter reads better.
    while (path.starts_with("./")) path.remove_prefix(2);
    return absolute += path;
}

void WriteStderrLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        // An error cannot be reported anywhere else, so the rest of the line is dropped; a partial
        // write goes on from where it stopped.
        if (wrote <= 0) return;
        done += static_cast<size_t>(wrote);
    }
}

}  // namespace zarn
