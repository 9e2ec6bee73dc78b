#pragma once

#include <array>
#include <cstdint>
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

    // One record of four means per position, for the four periods in order: the record is
    // built from the four means as its four values.
    template <typename Record, typename Value>
    static std::vector<Record> fourMeans(size_t n, const std::array<int32_t, 4>& periods,
                                         const Value& value)
    {
        RunningMean first(periods[0]), second(periods[1]), third(periods[2]), fourth(periods[3]);
        std::vector<Record> records(n);
        for (int32_t j = 0; j < static_cast<int32_t>(n); ++j) {
            records[static_cast<size_t>(j)] = Record{first.next(j, value), second.next(j, value),
                                                     third.next(j, value), fourth.next(j, value)};
        }
        return records;
    }

private:
    int32_t m_period;
    float m_sum = 0.0f;
};
