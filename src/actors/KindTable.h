// The rule every table of kinds keeps: row n is the row of kind n, so a lookup by kind indexes.
#pragma once

#include <cassert>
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

// The row of `kind`. Tables whose rows cannot be checked at compile time (a colour column is no
// constant expression in the media library) are checked here in debug builds.
template <typename Rows, typename Kind>
const auto& rowOfKind(const Rows& rows, Kind kind)
{
    const auto& row = rows[static_cast<std::size_t>(kind)];
    assert(row.kind == kind && "rows must be in the order of their kind");
    return row;
}

// The row a level file's number places, or null; -1 stands for a kind no level places.
template <typename Rows>
auto rowPlacedAs(const Rows& rows, int what) -> decltype(&rows[0])
{
    for (const auto& row : rows)
        if (row.what == what && what != -1)
            return &row;
    return nullptr;
}
