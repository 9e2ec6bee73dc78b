#pragma once

#include "Market/Tech/RecycledVector.h"

#include <cstdint>
#include <span>
#include <vector>

// The highest (or lowest) of the values in the window of `width` positions that ends at each
// position j from `first` to the end of the series, the window cut at the series' start:
// entry j - first holds the extreme of values max(0, j + 1 - width) to j. Each costs one
// comparison per doubling of a run up to the width, and the comparisons of neighbouring
// positions run four at a time. The answer lives in the object's own buffers, valid until
// its next call, so a calculator that keeps one allocates nothing when it computes again.
class WindowExtremes {
public:
    std::span<const int32_t> highs(std::span<const int32_t> values, size_t width, size_t first);
    std::span<const int32_t> lows(std::span<const int32_t> values, size_t width, size_t first);

private:
    template <typename Better>
    std::span<const int32_t> extremes(
        std::span<const int32_t> values, size_t width, size_t first, Better better);

    RecycledVector<int32_t> m_runs, m_extremes;
};
