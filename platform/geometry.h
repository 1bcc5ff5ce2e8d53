#pragma once
#include <cstdint>

namespace zarn {

struct Point {
    int32_t X = 0;
    int32_t Y = 0;
};

// A rectangle by its top-left corner and size, in pixels.
struct Rect {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace zarn
