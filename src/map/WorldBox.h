// A world rectangle by its edges, so that rectangles meant to meet share the very same numbers:
// the level's bounds, the view, the collision boxes and the areas drawn opaque.
#pragma once

struct WorldBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const WorldBox&) const = default;
    // Edges included.
    bool contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
