#pragma once

namespace zarn {

// Which of the program's windows owns a message box, a dialog or a menu.
enum class Owner {
    Frame,
    Field,
    Dialog,  // the modal dialog that is running (the high-score dialog's reset question)
};

}  // namespace zarn
