#pragma once
// A QDialog built from a dialog template and driven by one of our dialog procedures.
// Every command (a button, Enter, Escape, the close box) goes to the procedure; only
// the procedure's End closes the dialog.
#include <QDialog>
#include <QFont>
#include <QIcon>
#include <map>

#include "platform/dialogs.h"
#include "qt/dialog_units.h"

namespace zarn {

class TemplateDialog final : public QDialog, public DialogContext {
public:
    TemplateDialog(const DialogTemplate& dialog, const QFont& font, const QIcon& icon, QWidget* parent);

    // Places the dialog at the template's place from a client-area origin on the screen.
    void PlaceFrom(QPoint clientOrigin);
    // OnInit, then the modal loop unless OnInit already ended the dialog.
    int32_t Run(DialogProcedure& procedure);

    QWidget* Item(int32_t id) const;  // null for an id the template does not hold
    const DialogUnits& Units() const { return UnitsInUse; }

    void SetTitle(std::string_view title) override;
    void SetItemText(int32_t id, std::string_view text) override;
    void End(int32_t result) override;

protected:
    void reject() override;  // Escape and the close box
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddControl(const ControlTemplate& control, const QIcon& icon);
    void Command(int32_t id);

    const DialogTemplate& Template;
    DialogUnits UnitsInUse;
    std::map<int32_t, QWidget*> Items;
    DialogProcedure* Procedure = nullptr;
    bool Ended = false;
    int32_t Result = 0;
};

}  // namespace zarn
