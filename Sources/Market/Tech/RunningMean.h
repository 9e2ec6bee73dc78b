#pragma once

#include "Market/Tech/TechLine.h"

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
    explicit RunningMean(int32_t period) : m_period(period) {}

    // The mean at position j, called for j = 0, 1, 2, ... in turn; `value(k)` is the k-th
    // value of the series as a float.
    template <typename Value>
    float next(int32_t j, const Value& value)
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

// One record of four running means per position of an integer series, for four periods in
// order (the record is built from the four means as its four values), with the sums as they
// stood before the newest position for a refresh.
template <typename Record>
class FourMeanLines {
public:
    explicit FourMeanLines(const std::array<int32_t, 4>& periods)
        : m_periods(periods), m_beforeNewest(periods)
    {
    }

    const std::vector<Record>& records() const { return m_records; }
    void calculate(std::span<const int32_t> series) { fill(series, 0, Means(m_periods)); }
    void refreshNewest(std::span<const int32_t> series)
    {
        fill(series, newestOf(m_records.size()), m_beforeNewest);
    }

private:
    struct Means {
        explicit Means(const std::array<int32_t, 4>& periods)
            : first(periods[0]), second(periods[1]), third(periods[2]), fourth(periods[3])
        {
        }
        RunningMean first, second, third, fourth;
    };

    void fill(std::span<const int32_t> series, size_t from, const Means& means)
    {
        const auto value = [series](int32_t k) { return static_cast<float>(series[k]); };
        m_records.resize(series.size());
        resume(from, series.size(), means, m_beforeNewest, [&](size_t j, Means& state) {
            const auto at = static_cast<int32_t>(j);
            m_records[j] = Record{state.first.next(at, value), state.second.next(at, value),
                                  state.third.next(at, value), state.fourth.next(at, value)};
        });
    }

    std::array<int32_t, 4> m_periods;
    std::vector<Record> m_records;
    Means m_beforeNewest;
};
