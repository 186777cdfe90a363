// A world rectangle by its edges, so that rectangles meant to meet share the very same numbers.
#pragma once

struct WorldBox {
    float left, top, right, bottom;
    bool operator==(const WorldBox&) const = default;
};
