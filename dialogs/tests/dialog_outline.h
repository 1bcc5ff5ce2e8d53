#pragma once
// A dialog template as its golden file shows it: the dialog's line, then a line per
// control, in the template's order, with its kind, id, text, place and alignment.
#include <string>

#include "platform/dialogs.h"

namespace zarn::testing {

inline const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Text: return "text";
        case ControlKind::BlackRect: return "black-rect";
        case ControlKind::Icon: return "icon";
        case ControlKind::Button: return "button";
        case ControlKind::DefaultButton: return "default-button";
    }
    return "?";
}

inline std::string Place(int32_t x, int32_t y, int32_t width, int32_t height) {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height);
}

inline std::string DialogOutline(const DialogTemplate& dialog) {
    std::string text = dialog.Name + " \"" + dialog.Title + "\" " + Place(dialog.X, dialog.Y, dialog.Width, dialog.Height) + "\n";
    for (const ControlTemplate& control : dialog.Controls) {
        text += std::string(KindName(control.Kind)) + " " + std::to_string(control.Id) + " \"" + control.Text + "\" " +
                Place(control.X, control.Y, control.Width, control.Height) +
                (control.Alignment == Align::Right ? " right" : " left") + "\n";
    }
    return text;
}

}  // namespace zarn::testing
