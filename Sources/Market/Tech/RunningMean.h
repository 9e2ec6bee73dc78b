#pragma once

#include "Market/Tech/FloatLanes.h"
#include "Market/Tech/RecycledVector.h"
#include "Market/Tech/TechLine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The mean of the last `period` values of a series, kept as one single-precision running sum:
// each value enters the sum once and leaves it once, so the sum is never recomputed and its
// rounding carries along the whole series, as the charts have always shown it. Until the
// window fills, the mean is over all values so far.
class RunningMean {
public:
    explicit RunningMean(int32_t period)
        : m_period(period)
    {
    }

    // The mean at position j, called for j = 0, 1, 2, ... in turn; `value(k)` is the k-th
    // value of the series as a float.
    template <typename Value> float next(int32_t j, const Value& value)
    {
        m_sum += value(j);
        if (j < m_period)
            return m_sum / static_cast<float>(j + 1);
        m_sum -= value(j - m_period);
        return m_sum / static_cast<float>(m_period);
    }

private:
    int32_t m_period;
    float m_sum = 0.0f;
};

// The running means of four periods at once, one period in each lane: each lane steps exactly
// as a RunningMean of its period would (a value that has not yet left the window subtracts a
// 0, which leaves a sum as it was), and one division serves the four means.
class FourRunningMeans {
public:
    explicit FourRunningMeans(const std::array<int32_t, 4>& periods)
    {
        for (size_t l = 0; l < FloatLanes::kLanes; ++l) {
            m_periods[l] = static_cast<size_t>(periods[l]);
            m_fullCounts[l] = static_cast<float>(periods[l]);
            m_longest = std::max(m_longest, m_periods[l]);
        }
    }

    // The four means at position j, called for j = 0, 1, 2, ... in turn over `series`. Once
    // every window is full, each lane takes its leaving value without a test, and the four
    // are converted together (built as one vector, a few unpacks rather than an insert each).
    FloatLanes::Lanes next(size_t j, std::span<const int32_t> series)
    {
        if (j >= m_longest) {
            const FloatLanes::LaneBits leaving{series[j - m_periods[0]], series[j - m_periods[1]],
                series[j - m_periods[2]], series[j - m_periods[3]]};
            m_sums = (m_sums + static_cast<float>(series[j])) -
                __builtin_convertvector(leaving, FloatLanes::Lanes);
            return m_sums / m_fullCounts;
        }
        FloatLanes::Lanes leaving{};
        FloatLanes::Lanes counts = m_fullCounts;
        for (size_t l = 0; l < FloatLanes::kLanes; ++l) {
            const size_t period = m_periods[l];
            if (j >= period)
                leaving[l] = static_cast<float>(series[j - period]);
            else
                counts[l] = static_cast<float>(j + 1);
        }
        m_sums = (m_sums + static_cast<float>(series[j])) - leaving;
        return m_sums / counts;
    }

private:
    std::array<size_t, 4> m_periods{};
    size_t m_longest = 0;
    FloatLanes::Lanes m_fullCounts{};
    FloatLanes::Lanes m_sums{};
};

// One record of four running means per position of an integer series, for four periods in
// order (the record is built from the four means as its four values), with the sums as they stood before the
// newest position for a refresh.
template <typename Record> class FourMeanLines {
public:
    explicit FourMeanLines(const std::array<int32_t, 4>& periods)
        : m_periods(periods)
        , m_beforeNewest(periods)
    {
    }

    const std::vector<Record>& records() const { return m_records; }
    void calculate(std::span<const int32_t> series)
    {
        fill(series, 0, FourRunningMeans(m_periods));
    }
    void refreshNewest(std::span<const int32_t> series)
    {
        fill(series, newestOf(m_records.size()), m_beforeNewest);
    }

private:
    void fill(std::span<const int32_t> series, size_t from, const FourRunningMeans& means)
    {
        m_records.resize(series.size());
        resume(from, series.size(), means, m_beforeNewest, [&](size_t j, FourRunningMeans& state) {
            const FloatLanes::Lanes means = state.next(j, series);
            m_records[j] = Record{means[0], means[1], means[2], means[3]};
        });
    }

    std::array<int32_t, 4> m_periods;
    RecycledVector<Record> m_records;
    FourRunningMeans m_beforeNewest;
};
