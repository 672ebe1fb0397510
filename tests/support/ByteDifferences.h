#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The bytes that differ between two images of one file, position to new
// value. The images are of one length: an edit never changes a file's length.
inline std::map<std::size_t, std::uint8_t> Differences(const std::vector<std::uint8_t>& before,
                                                       const std::vector<std::uint8_t>& after)
{
    std::map<std::size_t, std::uint8_t> changed;
    EXPECT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i])
            changed[i] = after[i];
    }
    return changed;
}
