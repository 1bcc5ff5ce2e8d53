/*
 * Scans the items in menu order, folding case for ASCII letters only.
 */
#include "app/menu_mnemonics.h"

namespace zarn {

namespace {
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::optional<size_t> ItemOfMnemonic(std::span<const MnemonicItem> items, char letter) {
    // Zero stands for items without a mnemonic, so it must not match them.
    if (letter == 0) return std::nullopt;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Usable && Upper(items[i].Mnemonic) == Upper(letter)) return i;
    }
    return std::nullopt;
}

}  // namespace zarn
