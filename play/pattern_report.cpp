#include "play/pattern_report.h"

#include "res/filled.h"
#include "res/terminal_texts.h"
#include "session/session.h"

namespace zarn {

namespace {

namespace words = texts::pattern_line;

std::string Number(int64_t value) { return std::to_string(value); }

std::string ShapeWords(const SheetLoad& load) {
    if (load.Height < 0) return Filled(words::TopDown, {Number(load.Width), Number(-int64_t{load.Height})});
    return Filled(words::WrongSize, {Number(load.Width), Number(load.Height)});
}

std::string KindWords(const SheetLoad& load) {
    std::string kind(words::UnknownKind);
    if (load.Bits != 0) kind += Filled(words::KindFigures, {Number(load.Bits), Number(load.Compression)});
    return kind;
}

std::string Reason(const SheetLoad& load, std::string_view asked) {
    switch (load.Why) {
    case SheetWhy::None: return std::string(words::NotLoaded);
    case SheetWhy::File: return TroubleWords(load.File);
    case SheetWhy::PathTooLong:
        return Filled(words::PathTooLong, {Number(static_cast<int64_t>(asked.size())), Number(PathBufferSize - 1)});
    case SheetWhy::PathHasZero: return std::string(words::PathHasZero);
    case SheetWhy::TooShort: return std::string(words::TooShort);
    case SheetWhy::NotBitmap: return std::string(words::NotBitmap);
    case SheetWhy::WrongSize: return ShapeWords(load);
    case SheetWhy::UnknownKind: return KindWords(load);
    case SheetWhy::Damaged: return std::string(words::Damaged);
    case SheetWhy::NoMemory: return std::string(words::NoMemory);
    }
    return std::string(words::NotLoaded);
}

// A relative name not found was looked for twice; the data folder is the place a
// broken install shows.
std::string WhereElse(const SheetLoad& load, std::string_view asked, std::string_view dataDirectory) {
    const bool relative = !asked.empty() && asked.front() != '/';
    if (load.Why != SheetWhy::File || load.File.Fault != FileFault::NotFound || !relative || dataDirectory.empty()) {
        return {};
    }
    return Filled(words::NorInDataFolder, {PrintablePath(dataDirectory)});
}

// `zarngame --foo` names the file "--foo": the line says so, as a player who typed an
// option would not guess it.
std::string OptionHint(const SheetLoad& load, std::string_view asked) {
    if (!asked.starts_with("-") || load.Why != SheetWhy::File || load.File.Fault != FileFault::NotFound) return {};
    return std::string(words::OptionHint);
}

}  // namespace

std::string PatternFailureLine(const SheetLoad& load, std::string_view asked, std::string_view dataDirectory) {
    // The path as the system was asked for it; one that was never asked for is shown as given.
    const std::string path = load.Path.empty() ? PrintablePath(asked) : PrintablePath(AbsolutePath(load.Path));
    return Filled(words::Line, {path.empty() ? words::NoName : path, Reason(load, asked),
                                WhereElse(load, asked, dataDirectory), OptionHint(load, asked)});
}

}  // namespace zarn
