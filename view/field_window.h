#pragma once
// The field window: it owns the game record and turns keys, clicks, timer expiries,
// commands and dropped files into engine and tile-sheet calls. One handler per event;
// the desktop layer calls them on the user-interface thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/field_record.h"
#include "platform/app.h"
#include "platform/canvas.h"

namespace zarn {

struct FieldWindow;

// Creation: record, tile sheet (with the start-up pattern dialog loop). Returns false
// when no pattern could be had; the frame has then been asked to close.
bool FieldCreate(FieldWindow& field);
void FieldDestroy(FieldWindow& field);
void FieldPaint(FieldWindow& field, Canvas& canvas);
bool FieldQueryEnd(FieldWindow& field);  // the quit question: true lets the program close
void FieldKeyDown(FieldWindow& field, uint32_t virtualKey, bool autoRepeat);
void FieldChar(FieldWindow& field, uint32_t character, bool autoRepeat);
bool FieldCommand(FieldWindow& field, int32_t id);  // false: not a command of the field
void FieldTimer(FieldWindow& field, uint32_t timerId);
void FieldLeftButtonDown(FieldWindow& field, uint16_t x, uint16_t y);
void FieldRightButtonUp(FieldWindow& field, int32_t x, int32_t y);
void FieldDropFiles(FieldWindow& field, const std::vector<std::string>& paths);
void FieldReset(FieldWindow& field);
const FieldRecord* FieldRecordOf(const FieldWindow& field);  // null before creation

}  // namespace zarn
