#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace zarn::testing {

// A dialog without a window: holds the title and the item texts (starting from the
// template's), hands commands to the procedure and records how it ended.
class FakeDialog final : public DialogContext {
public:
    FakeDialog(const DialogTemplate& dialog, DialogProcedure& procedure)
        : Name(dialog.Name), Title(dialog.Title), Procedure(&procedure) {
        for (const ControlTemplate& control : dialog.Controls) {
            if (control.Id >= 0) Items[control.Id] = control.Text;
        }
    }

    bool Init() { return InitResult = Procedure->OnInit(*this); }
    // A command sent after the dialog ended is not delivered.
    bool Command(int32_t id) {
        if (Ended) return false;
        return Procedure->OnCommand(*this, id);
    }

    void SetTitle(std::string_view title) override { Title = title; }
    void SetItemText(int32_t id, std::string_view text) override { Items[id] = text; }
    void End(int32_t result) override {
        Ended = true;
        Result = result;
        ++EndCount;
    }

    std::string Text(int32_t id) const {
        auto it = Items.find(id);
        return it == Items.end() ? std::string() : it->second;
    }

    std::string Name;
    std::string Title;
    std::map<int32_t, std::string> Items;
    bool InitResult = false;
    bool Ended = false;
    int32_t Result = 0;
    int EndCount = 0;

private:
    DialogProcedure* Procedure;
};

// Runs each dialog through a FakeDialog: initialises it, then either calls Script or
// sends Commands in turn until the dialog ends. Keeps what each dialog showed at its end.
class FakeDialogs final : public Dialogs {
public:
    struct Record {
        zarn::Owner Owner;
        FakeDialog Dialog;  // as it was when it ended; its procedure is gone, send it nothing
    };

    int32_t Run(Owner owner, const DialogTemplate& dialog, DialogProcedure& procedure) override {
        FakeDialog running(dialog, procedure);
        running.Init();
        if (Script) {
            Script(running);
        } else {
            for (int32_t id : Commands) {
                if (running.Ended) break;
                running.Command(id);
            }
        }
        Runs.push_back({owner, running});
        return running.Ended ? running.Result : -1;
    }

    std::function<void(FakeDialog&)> Script;
    std::vector<int32_t> Commands{1};  // OK
    std::vector<Record> Runs;
};

}  // namespace zarn::testing
