#pragma once

// Plausible bars for chart tests and benchmarks: a random walk around 10.00 (two digits), the
// same for every run. Header-only, for programs that link the engine.

#include "Market/DataProvider/KLineItem.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// Day bars are dated on consecutive days from 2020-01-01 (ktype 7), week bars seven days
// apart (ktype 8), five-minute bars packed as day, hour and minute from 09:30 (ktype 1).
inline std::shared_ptr<KLineArray> sampleBars(size_t count, int32_t ktype = 7)
{
    auto bars = std::make_shared<KLineArray>(count);
    uint32_t seed = 12345;
    const auto next = [&seed](int32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
    };
    int32_t close = 1000;
    for (size_t i = 0; i < count; ++i) {
        KLineItem& bar = (*bars)[i];
        bar.ktype = ktype;
        const auto n = static_cast<int32_t>(i);
        if (ktype == 1) {
            const int32_t minutes = 9 * 60 + 30 + 5 * (n % 48);
            bar.date = ((1 + n / 48) << 11) | ((minutes / 60) << 6) | (minutes % 60);
        } else {
            const int32_t day = ktype == 8 ? 7 * n : n;
            bar.date = 20200000 + (1 + day / 28 % 12) * 100 + 1 + day % 28 + day / 336 * 10000;
        }
        bar.open = close;
        close = std::max(100, close + next(41) - 20);
        bar.close = close;
        bar.high = std::max(bar.open, close) + next(15);
        bar.low = std::min(bar.open, close) - next(15);
        bar.vol = 1000 + next(100000);
        bar.preKItem = i > 0 ? &(*bars)[i - 1] : nullptr;
    }
    return bars;
}
