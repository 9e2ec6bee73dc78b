#pragma once

#include "Graphics/Color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class AttentionTrendListItem;

// What the two attention charts share: the window of each attention list they show, and the
// colours of the histogram.
namespace attention_charts {

using Trend = std::vector<std::shared_ptr<AttentionTrendListItem>>;
using Days = std::span<const std::shared_ptr<AttentionTrendListItem>>;

// The list whose dates lead a chart; the other is matched to them by date.
enum class Side { Stock, Sector };

// With the short window (6) the last 6 records of a longer list, otherwise the whole list. The
// first is the base day: it enters the ranges and is the day the first change is taken against,
// but only the days after it are drawn.
constexpr int32_t kShortWindow = 6;
inline Days windowOf(const Trend& trend, int32_t dspType)
{
    const size_t start = dspType == kShortWindow && trend.size() > size_t(kShortWindow)
        ? trend.size() - kShortWindow
        : 0;
    return Days(trend).subspan(start);
}

// The histogram's colours: the stock, its sector, the stock's price, and the dark foot the bar
// gradients run down to.
constexpr Color kStock{0.984f, 0.773f, 0.212f, 1};
constexpr Color kSector{0.086f, 0.357f, 0.659f, 1};
constexpr Color kPrice{0.925f, 0, 0.075f, 1};
constexpr Color kBarFoot{0.302f, 0.09f, 0.333f, 1};
// The grid of both charts.
constexpr Color kGrid{0.357f, 0.357f, 0.357f, 1};

}  // namespace attention_charts
