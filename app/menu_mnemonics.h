#pragma once
// Which item of a menu a mnemonic letter picks. A toolkit matches a mnemonic by the letter
// a key types; a layout whose letter keys type another script types none of the menus'
// Latin letters, so there the desktop takes the letter at the key's place on a US
// keyboard (platform/key_places.h) and asks here.
#include <cstddef>
#include <optional>
#include <span>

namespace zarn {

// One item of a menu as the mnemonics see it, in the menu's order: its letter from the
// menu's template (0 for a separator or an item without one), and whether it can be
// chosen now (a greyed item cannot).
struct MnemonicItem {
    char Mnemonic = 0;
    bool Usable = true;
};

// The first usable item whose mnemonic is `letter`, letters compared without case; none
// when no usable item has it.
std::optional<size_t> ItemOfMnemonic(std::span<const MnemonicItem> items, char letter);

}  // namespace zarn
