#pragma once

#include "Market/Tech/KLineArray.h"
#include "Market/Tech/PriceColumns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// Where a refresh starts over: the newest of the `computed` results.
inline size_t newestOf(size_t computed)
{
    return computed == 0 ? 0 : computed - 1;
}

// Runs `step(j, state)` for j = first, ..., n - 1, leaving in `beforeNewest` the state as it
// stood before bar n - 1, where the next refresh starts over.
template <typename State, typename Step>
void resume(size_t first, size_t n, State state, State& beforeNewest, const Step& step)
{
    for (size_t j = first; j < n; ++j) {
        if (j + 1 == n)
            beforeNewest = state;
        step(j, state);
    }
}

// The root of the indicator calculators. A calculator keeps the bar array it was given alive
// for as long as it lives, even after the engine has moved on to another array, because the
// charts read its results against those bars.
class TechLine {
public:
    TechLine() = default;
    virtual ~TechLine() = default;
    TechLine(const TechLine&) = delete;
    TechLine& operator=(const TechLine&) = delete;

    // Fills the results, one record per bar of `prices`, from scratch: whatever was computed
    // before leaves nothing behind but the room of its buffers.
    virtual void calculate(const PriceColumns& prices);
    // Brings the results up to `prices` after a refresh that kept every bar before the newest
    // one computed: only the bars from that one on are computed again, to the same results a
    // whole calculation would give.
    virtual void refreshNewest(const PriceColumns& prices);

    const std::shared_ptr<const KLineArray>& m_klines() const { return m_klines_; }
    void setM_klines(std::shared_ptr<const KLineArray> klines) { m_klines_ = std::move(klines); }

protected:
    template <typename Record>
    static const Record* valueAt(const std::vector<Record>& records, int32_t index)
    {
        if (index < 0 || static_cast<size_t>(index) >= records.size())
            return nullptr;
        return &records[static_cast<size_t>(index)];
    }

    // The index of the oldest record of the window of `count` records whose newest lies
    // `offset` records back from the newest; none when the window reaches past the oldest.
    static std::optional<size_t> windowStart(size_t held, int32_t count, int32_t offset);

    // How a range starts: from the window's first record alone, or from fixed start values
    // that every record of the window, the first included, may widen.
    enum class Seed { FirstRecord, StartValues };

    // The range of a calculator's lines (`lines(record)` gives them as an array) over the
    // window. An empty window answers the start values. Comparisons are strict.
    template <typename T, typename Record, typename Lines>
    static bool rangeOf(std::span<const Record> records, int32_t count, int32_t offset,
        const Lines& lines, Seed seed, T startMax, T startMin, T& max, T& min)
    {
        const std::optional<size_t> first = windowStart(records.size(), count, offset);
        if (!first)
            return false;
        T hi = startMax;
        T lo = startMin;
        const size_t end = *first + static_cast<size_t>(count);
        for (size_t i = *first; i < end; ++i) {
            const auto values = lines(records[i]);
            const auto [least, most] = std::minmax_element(values.begin(), values.end());
            const bool seeds = seed == Seed::FirstRecord && i == *first;
            if (seeds || *most > hi)
                hi = *most;
            if (seeds || *least < lo)
                lo = *least;
        }
        max = hi;
        min = lo;
        return true;
    }

private:
    std::shared_ptr<const KLineArray> m_klines_;
};
