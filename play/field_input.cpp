// Keys and clicks on the field: the three key sets and the mouse areas.
#include "platform/menus.h"
#include "platform/virtual_keys.h"
#include "platform/windows.h"
#include "play/field_controller.h"

namespace zarn {

namespace {

struct KeyBinding {
    uint32_t Code;
    int32_t Column;
};

// Letters and the keypad by key code; the semicolon and the plus sign as typed
// characters, so that whatever layout types them chooses column 3.
constexpr KeyBinding KeyTable[] = {
    {'A', 0}, {'S', 1}, {'D', 2}, {'F', 3},
    {'J', 0}, {'K', 1}, {'L', 2},
    {VkNumpad4, 0}, {VkNumpad5, 1}, {VkNumpad6, 2}, {VkAdd, 3},
};
constexpr KeyBinding CharacterTable[] = {
    {';', 3},
    {'+', 3},
};

template <size_t N>
int32_t Lookup(const KeyBinding (&table)[N], uint32_t code) {
    for (const KeyBinding& binding : table) {
        if (binding.Code == code) return binding.Column;
    }
    return -1;
}

}  // namespace

int32_t ColumnOfKey(uint32_t virtualKey) { return Lookup(KeyTable, virtualKey); }
int32_t ColumnOfCharacter(uint32_t character) { return Lookup(CharacterTable, character); }

// ColumnInput itself refuses input unless a game waits, and columns outside 0..3.
void FieldController::ColumnKey(int32_t column, bool autoRepeat) {
    if (autoRepeat) return;
    Engine engine = TheEngine();
    ColumnInput(engine, column);
}

void FieldController::KeyDown(uint32_t virtualKey, bool autoRepeat) { ColumnKey(ColumnOfKey(virtualKey), autoRepeat); }

void FieldController::Char(uint32_t character, bool autoRepeat) { ColumnKey(ColumnOfCharacter(character), autoRepeat); }

// The tiles answer from one pixel right of and below their drawn top-left corner up to
// and including their bottom edge; the column band includes the bottom wall's top row.
void FieldController::LeftButtonDown(int32_t clientX, int32_t clientY) {
    const FieldRecord& record = TheRecord;
    if (record.ActiveTimer != 0) return;
    const int32_t x = static_cast<uint16_t>(clientX), y = static_cast<uint16_t>(clientY);
    const int32_t s = TheSession.Look.CellSize, r = record.Rows;
    Engine engine = TheEngine();
    if (!GameInProgress(record)) {
        if (x > 5 * s && r * s < y && y <= (r + 1) * s) StartGame(engine);
        return;
    }
    if (x > 5 * s && (r - 1) * s < y && y <= r * s) {
        StartGame(engine);
        return;
    }
    if (s <= x && x < 5 * s && s <= y && y <= (r + 1) * s) {
        ColumnInput(engine, x / s - 1);
    }
}

void FieldController::RightButtonUp(int32_t x, int32_t y) {
    TheSession.Os.Menus->TrackPopup(TheSession.Os.WindowServices->FieldToScreen({x, y}));
}

}  // namespace zarn
