#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The highest (or lowest) of the values in the window of `width` positions that ends at each
// position j from `first` to the end of the series, the window cut at the series' start:
// entry j - first holds the extreme of values max(0, j + 1 - width) to j. Each costs three
// comparisons whatever the width.
std::vector<int32_t> windowHighs(std::span<const int32_t> values, size_t width, size_t first);
std::vector<int32_t> windowLows(std::span<const int32_t> values, size_t width, size_t first);
