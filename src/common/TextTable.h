#pragma once

#include <QString>

#include <array>
#include <cstddef>

// A text for each of N values, made once by `make(value)`: texts shown for a
// byte are looked up rather than made again at every redraw.
template <std::size_t N, typename Make>
[[nodiscard]] std::array<QString, N> TextTable(Make make)
{
    std::array<QString, N> table;
    for (std::size_t i = 0; i < N; ++i)
        table[i] = make(i);
    return table;
}
