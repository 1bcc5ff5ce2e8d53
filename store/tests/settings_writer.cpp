/*
 * Starts from the text NewSettingsText gives, then adds each key's header and value lines, with a
 * line break ahead of every header.
 */
#include "store/tests/settings_writer.h"

namespace zarn {

std::string SerialiseSettings(const SettingsTree& tree) {
    std::string out = NewSettingsText();
    for (const auto& [path, values] : tree.Keys) {
        out += '\n';
        AppendKeyHeader(out, path);
        out += '\n';
        for (const auto& [name, value] : values) {
            AppendValueLine(out, name, value);
            out += '\n';
        }
    }
    return out;
}

}  // namespace zarn
