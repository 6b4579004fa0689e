#pragma once
// Checks over the constant tables while they are compiled. A table's size is stated beside its
// declaration; a row left out of the count would stand as an empty one, which these catch.

// Whether `test` holds for every row (std::all_of, usable in a constant expression).
template <typename Rows, typename Test> constexpr bool everyRow(const Rows& rows, Test test) {
    for (const auto& row : rows)
        if (!test(row))
            return false;
    return true;
}
