#pragma once
// Modal dialogs built from templates (data in res/) and driven by a procedure of ours.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owner.h"

namespace zarn {

enum class ControlKind {
    Text,          // static text
    BlackRect,     // a black rectangle used as a separator line
    Icon,          // the program icon, sized to itself
    Button,
    DefaultButton,
};

enum class Align { Left, Right };

// A control, placed in dialog units (a quarter of the dialog font's average
// character width across, an eighth of its height down).
struct ControlTemplate {
    ControlKind Kind = ControlKind::Text;
    int32_t Id = -1;  // -1 for controls nobody addresses
    // A '&' marks the next character as the keyboard mnemonic, as the toolkits do; "&&"
    // is a plain '&'. A label with a mnemonic group keeps the Latin letter first in the
    // group, as the menus show it: "ﾘｾｯﾄ(&Rﾘ)" is "ﾘｾｯﾄ" with mnemonic R and "ﾘ".
    std::string Text;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    Align Alignment = Align::Left;
};

struct DialogTemplate {
    std::string Name;   // "ZN_HISCORE", ...
    std::string Title;
    int32_t X = 10, Y = 10;  // from the owner's client area, dialog units
    int32_t Width = 0, Height = 0;
    std::vector<ControlTemplate> Controls;
};

// What a dialog procedure may do to its running dialog.
class DialogContext {
public:
    virtual ~DialogContext() = default;
    virtual void SetTitle(std::string_view title) = 0;
    virtual void SetItemText(int32_t id, std::string_view text) = 0;
    virtual void End(int32_t result) = 0;
};

class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;
    // Return true when handled. OnInit returning true gives the focus to the default button.
    virtual bool OnInit(DialogContext& dialog) = 0;
    virtual bool OnCommand(DialogContext& dialog, int32_t id) = 0;  // 1 OK/Enter, 2 Escape/close box
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Runs the dialog modally until the procedure ends it; returns the result it gave.
    // Timers and other events keep being delivered meanwhile.
    virtual int32_t Run(Owner owner, const DialogTemplate& dialog, DialogProcedure& procedure) = 0;
};

}  // namespace zarn
