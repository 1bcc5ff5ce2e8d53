#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace zarn::testing {

// Records every open-file dialog and answers from a script: a path is "picked",
// nullopt (or an empty script) cancels.
class FakeFileDialogs final : public FileDialogs {
public:
    struct Shown {
        zarn::Owner Owner;
        std::string Title;
        std::string FilterName;
        std::string FilterPattern;
        uint32_t Flags;
        std::string InitialPath;
    };

    bool GetOpenFileName(const OpenFileRequest& request, std::string& path) override {
        Dialogs.push_back({request.Owner, std::string(request.Title), std::string(request.FilterName),
                           std::string(request.FilterPattern), request.Flags, path});
        if (Answers.empty() || !Answers.front()) {
            if (!Answers.empty()) Answers.pop_front();
            return false;
        }
        path = *Answers.front();
        Answers.pop_front();
        return true;
    }

    std::deque<std::optional<std::string>> Answers;
    std::vector<Shown> Dialogs;
};

}  // namespace zarn::testing
