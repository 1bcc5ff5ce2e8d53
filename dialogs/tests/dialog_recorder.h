#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace zarn::testing {

// A running dialog as a procedure sees it: remembers the title, every item's text and
// the result it was ended with.
class DialogRecorder final : public DialogContext {
public:
    void SetTitle(std::string_view title) override { Title = title; }
    void SetItemText(int32_t id, std::string_view text) override { Items[id] = std::string(text); }
    void End(int32_t result) override {
        Result = result;
        ++EndCalls;
    }

    std::string Text(int32_t id) const {
        auto it = Items.find(id);
        return it == Items.end() ? std::string() : it->second;
    }

    std::optional<std::string> Title;
    std::map<int32_t, std::string> Items;
    std::optional<int32_t> Result;
    int EndCalls = 0;
};

}  // namespace zarn::testing
