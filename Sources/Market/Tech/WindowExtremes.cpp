#include "Market/Tech/WindowExtremes.h"

#include <algorithm>

// Windows cut at the series' start take a running extreme from the first value. For the full
// windows, the extremes of runs of 1, 2, 4, ... values from each position are built by
// doubling, each pass one comparison per position with no dependency between positions, until
// a run reaches half the width or more; a window is then the union of the run at its start and
// the run that ends at its end, which overlap.
template <typename Better>
std::span<const int32_t> WindowExtremes::extremes(
    std::span<const int32_t> values, size_t width, size_t first, Better better)
{
    const size_t n = values.size();
    if (width == 0 || first >= n)
        return {};
    m_extremes.resize(n - first);
    const size_t firstFull = std::max(first, width - 1);
    int32_t running = values[0];
    for (size_t j = 0; j < std::min(width - 1, n) && first < width - 1; ++j) {
        running = better(running, values[j]);
        if (j >= first)
            m_extremes[j - first] = running;
    }
    if (firstFull >= n)
        return m_extremes;
    const std::span<const int32_t> covered = values.subspan(firstFull + 1 - width);
    m_runs.assign(covered.begin(), covered.end());
    size_t run = 1;
    for (; 2 * run <= width; run *= 2) {
        for (size_t i = 0; i + run < m_runs.size(); ++i)
            m_runs[i] = better(m_runs[i], m_runs[i + run]);
    }
    int32_t* out = &m_extremes[firstFull - first];
    for (size_t w = 0; w < n - firstFull; ++w)
        out[w] = better(m_runs[w], m_runs[w + width - run]);
    return m_extremes;
}

std::span<const int32_t> WindowExtremes::highs(
    std::span<const int32_t> values, size_t width, size_t first)
{
    return extremes(values, width, first, [](int32_t a, int32_t b) { return std::max(a, b); });
}

std::span<const int32_t> WindowExtremes::lows(
    std::span<const int32_t> values, size_t width, size_t first)
{
    return extremes(values, width, first, [](int32_t a, int32_t b) { return std::min(a, b); });
}
