#include "Market/Tech/WindowExtremes.h"

#include <algorithm>

// The series is cut into blocks of `width` positions from the first window's start. A window
// is the tail of one block and the head of the next (or one whole block), so its extreme is
// the extreme of a run backward from the window's start to its block's end and of a run
// forward from the next block's start to the window's end.
template <typename Better>
std::span<const int32_t> WindowExtremes::extremes(std::span<const int32_t> values, size_t width,
                                                  size_t first, Better better)
{
    const size_t n = values.size();
    if (width == 0 || first >= n)
        return {};
    const size_t base = first + 1 >= width ? first + 1 - width : 0;
    const std::span<const int32_t> covered = values.subspan(base);
    const size_t m = covered.size();
    m_forward.resize(m);
    m_backward.resize(m);
    for (size_t blockStart = 0; blockStart < m; blockStart += width) {
        const size_t blockEnd = std::min(m, blockStart + width);
        m_forward[blockStart] = covered[blockStart];
        for (size_t i = blockStart + 1; i < blockEnd; ++i)
            m_forward[i] = better(m_forward[i - 1], covered[i]);
        m_backward[blockEnd - 1] = covered[blockEnd - 1];
        for (size_t i = blockEnd - 1; i-- > blockStart;)
            m_backward[i] = better(m_backward[i + 1], covered[i]);
    }
    m_extremes.resize(n - first);
    for (size_t j = first; j < n; ++j) {
        const size_t end = j - base;
        // Only when the series starts inside the first window: it is the first block's head.
        m_extremes[j - first] =
            end + 1 < width ? m_forward[end] : better(m_backward[end + 1 - width], m_forward[end]);
    }
    return m_extremes;
}

std::span<const int32_t> WindowExtremes::highs(std::span<const int32_t> values, size_t width,
                                               size_t first)
{
    return extremes(values, width, first, [](int32_t a, int32_t b) { return std::max(a, b); });
}

std::span<const int32_t> WindowExtremes::lows(std::span<const int32_t> values, size_t width,
                                              size_t first)
{
    return extremes(values, width, first, [](int32_t a, int32_t b) { return std::min(a, b); });
}
