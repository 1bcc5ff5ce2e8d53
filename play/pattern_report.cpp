#include "play/pattern_report.h"

#include "session/session.h"

namespace zarn {

namespace {

std::string Number(int64_t value) { return std::to_string(value); }

std::string ShapeWords(const SheetLoad& load) {
    if (load.Height < 0) {
        return "is a bitmap of " + Number(load.Width) + " x " + Number(-int64_t{load.Height}) +
               " pixels stored top-down, not one of 384 x 32 stored bottom-up";
    }
    return "is a bitmap of " + Number(load.Width) + " x " + Number(load.Height) + " pixels, not 384 x 32";
}

std::string KindWords(const SheetLoad& load) {
    std::string words = "is a bitmap of a kind the game does not read";
    if (load.Bits != 0) {
        words += " (" + Number(load.Bits) + " bits a pixel, compression " + Number(load.Compression) + ")";
    }
    return words;
}

std::string Reason(const SheetLoad& load, std::string_view asked) {
    switch (load.Why) {
    case SheetWhy::None: return "not loaded";
    case SheetWhy::File: return TroubleWords(load.File);
    case SheetWhy::PathTooLong:
        return "the path is " + Number(static_cast<int64_t>(asked.size())) + " bytes long, and at most " +
               Number(PathBufferSize - 1) + " fit";
    case SheetWhy::PathHasZero: return "the path holds a zero byte";
    case SheetWhy::TooShort: return "is too short to be a bitmap of 384 x 32";
    case SheetWhy::NotBitmap: return "is not a bitmap (.bmp) file";
    case SheetWhy::WrongSize: return ShapeWords(load);
    case SheetWhy::UnknownKind: return KindWords(load);
    case SheetWhy::Damaged: return "is damaged: its pixel rows are cut short or do not decode";
    case SheetWhy::NoMemory: return "not enough memory to load it";
    }
    return "not loaded";
}

// A relative name not found was looked for twice; the data folder is the place a
// broken install shows.
std::string WhereElse(const SheetLoad& load, std::string_view asked, std::string_view dataDirectory) {
    const bool relative = !asked.empty() && asked.front() != '/';
    if (load.Why != SheetWhy::File || load.File.Fault != FileFault::NotFound || !relative || dataDirectory.empty()) {
        return {};
    }
    return " (nor in the data folder " + PrintablePath(dataDirectory) + ")";
}

// `zarngame --foo` names the file "--foo": the line says so, as a player who typed an
// option would not guess it.
std::string OptionHint(const SheetLoad& load, std::string_view asked) {
    if (!asked.starts_with("-") || load.Why != SheetWhy::File || load.File.Fault != FileFault::NotFound) return {};
    return "; the game takes no options but --help and --version: anything else names a pattern file";
}

}  // namespace

std::string PatternFailureLine(const SheetLoad& load, std::string_view asked, std::string_view dataDirectory) {
    // The path as the system was asked for it; one that was never asked for is shown as given.
    const std::string path = load.Path.empty() ? PrintablePath(asked) : PrintablePath(AbsolutePath(load.Path));
    return "zarngame: cannot load the pattern " + (path.empty() ? std::string("(no name)") : path) + ": " +
           Reason(load, asked) +
           WhereElse(load, asked, dataDirectory) + OptionHint(load, asked);
}

}  // namespace zarn
