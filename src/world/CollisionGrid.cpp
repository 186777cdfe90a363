#include "world/CollisionGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// The cell of a coordinate, kept inside 0..count-1 before the conversion so no float overflows
// an int; truncation is the floor there, as anything below 0 has become 0.
int cellNumber(float coordinate, int count)
{
    return static_cast<int>(std::clamp(coordinate * (1 / CollisionGrid::cellSize), 0.0f, static_cast<float>(count - 1)));
}

}  // namespace

CollisionGrid::Cells CollisionGrid::cellsOf(const WorldBox& box) const
{
    if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
        !std::isfinite(box.bottom))
        return {};
    // Clamping keeps the order of the edges, so two boxes that overlap still share a cell.
    return {cellNumber(box.left, columns_), cellNumber(box.right, columns_), cellNumber(box.top, rows_),
            cellNumber(box.bottom, rows_)};
}

void CollisionGrid::build(float width, float height, std::span<const WorldBox> boxes)
{
    columns_ = std::max(1, static_cast<int>(std::ceil(width / cellSize)));
    rows_ = std::max(1, static_cast<int>(std::ceil(height / cellSize)));
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);

    // Counted first, then filed: each cell's indices end up contiguous and in the boxes' order.
    for (const WorldBox& box : boxes) {
        const Cells cells = cellsOf(box);
        for (int row = cells.rowFrom; row <= cells.rowTo; ++row)
            for (int col = cells.colFrom; col <= cells.colTo; ++col)
                ++cellStart_[row * columns_ + col + 1];
    }
    for (std::size_t cell = 1; cell < cellStart_.size(); ++cell)
        cellStart_[cell] += cellStart_[cell - 1];
    filed_.resize(cellStart_.back());
    std::vector<int>& next = scratch_;
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int index = 0; index < static_cast<int>(boxes.size()); ++index) {
        const Cells cells = cellsOf(boxes[index]);
        for (int row = cells.rowFrom; row <= cells.rowTo; ++row)
            for (int col = cells.colFrom; col <= cells.colTo; ++col)
                filed_[next[row * columns_ + col]++] = index;
    }
}

void CollisionGrid::candidates(const WorldBox& box, std::vector<int>& out) const
{
    out.clear();
    if (cellStart_.empty())
        return;
    const Cells cells = cellsOf(box);
    for (int row = cells.rowFrom; row <= cells.rowTo; ++row)
        for (int col = cells.colFrom; col <= cells.colTo; ++col) {
            const int cell = row * columns_ + col;
            out.insert(out.end(), filed_.begin() + cellStart_[cell], filed_.begin() + cellStart_[cell + 1]);
        }
    // A box over one cell has its indices in order already; over several, a box may be filed twice.
    if (cells.colFrom != cells.colTo || cells.rowFrom != cells.rowTo) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}
