// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>

namespace Tochki {

// A table numbered 1 to Size; an index outside that range throws instead of touching memory.
template <typename T, int Size> class NumberedTable {
public:
    T &operator[](int n) { return items_.at(Slot(n)); }
    const T &operator[](int n) const { return items_.at(Slot(n)); }
    // Entries 1 to count, in order.
    std::span<const T> First(int count) const
    {
        if (count < 0 || count > Size)
            throw std::out_of_range("point count outside the table");
        return std::span<const T>(items_).first(static_cast<std::size_t>(count));
    }

private:
    static std::size_t Slot(int n)
    {
        if (n < 1 || n > Size)
            throw std::out_of_range("point number outside the table");
        return static_cast<std::size_t>(n - 1);
    }
    std::array<T, static_cast<std::size_t>(Size)> items_{};
};

} // namespace Tochki
