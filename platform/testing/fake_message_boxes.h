/*
 * Answers message boxes without a window: Show logs the request, then takes the next answer from
 * the front of the script, so a test fills Answers before the code under test asks.
 */
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/message_boxes.h"

namespace zarn::testing {

// Records every box shown and answers from a script (IdOk once the script runs out).
class FakeMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        zarn::Owner Owner;
        std::string Text;
        std::string Caption;
        uint32_t Style;
    };

    int32_t Show(Owner owner, std::string_view text, std::string_view caption, uint32_t style) override {
        // Text and caption are copied because the views may not outlive the call.
        Boxes.push_back({owner, std::string(text), std::string(caption), style});
        // Reading the front of an empty deque is undefined, hence this check first.
        if (Answers.empty()) return IdOk;
        int32_t answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : Boxes) texts.push_back(box.Text);
        return texts;
    }

    std::deque<int32_t> Answers;
    std::vector<Shown> Boxes;
};

}  // namespace zarn::testing
