// The rule every table of kinds keeps: row n is the row of kind n, so a lookup by kind indexes.
#pragma once

#include <cstddef>

template <typename Rows>
constexpr bool rowsInKindOrder(const Rows& rows)
{
    std::size_t index = 0;
    for (const auto& row : rows) {
        if (static_cast<std::size_t>(row.kind) != index)
            return false;
        ++index;
    }
    return true;
}
