#pragma once
// Why a file named from outside could not be had, for a line on the terminal: the
// player sees a message box that cannot say which file or why, and a person at the
// terminal (or a bug report) needs both.
#include <string>
#include <string_view>

namespace zarn {

enum class FileFault {
    None,
    NotFound,      // nothing at that name, or a folder on the way is missing
    NoPermission,  // the file or a folder on the way may not be read
    Folder,        // a folder where a file was looked for
    NotRegular,    // a pipe, a device or a socket
    NotAFolder,    // a file where a folder was looked for
    TooLarge,      // more than the reader takes
    CannotOpen,    // any other refusal of the system; the error's name says which
    CannotRead,    // opened, but a read failed
};

struct FileTrouble {
    FileFault Fault = FileFault::None;
    int Error = 0;  // the system's error number behind CannotOpen or CannotRead
};

// The trouble behind an `open` that failed with `error`.
FileTrouble TroubleOfOpenError(int error);

// Plain ASCII words for the trouble ("not found", "is a folder", ...), in any locale:
// the system's own messages follow the locale and could come out in any script.
std::string TroubleWords(const FileTrouble& trouble);

// `path` as one line of ASCII words can carry it: UTF-8 is kept as it is (a name in
// Japanese reads in a UTF-8 terminal), control bytes and bytes that are no UTF-8 are
// written as \xHH, so that a planted newline cannot make a second line.
std::string PrintablePath(std::string_view path);

// `path` made absolute from the current folder, as the system resolves it; unchanged
// when it is absolute already or the current folder is not known.
std::string AbsolutePath(std::string_view path);

// `line` and its newline on stderr in one write, so that a line of another thread (the
// sound module's) never cuts into it; a stderr that is closed or full costs the line.
void WriteStderrLine(std::string_view line);

}  // namespace zarn
