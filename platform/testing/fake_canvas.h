#pragma once
#include <vector>

#include "platform/canvas.h"

namespace zarn::testing {

// Remembers every copy, in order, without drawing anything.
class RecordingCanvas final : public Canvas {
public:
    struct Copy {
        const Bitmap* Source;
        Rect From;
        Rect To;
    };

    void CopyScaled(const Bitmap& source, Rect from, Rect to) override {
        Copies.push_back({&source, from, to});
    }

    std::vector<Copy> Copies;
};

}  // namespace zarn::testing
