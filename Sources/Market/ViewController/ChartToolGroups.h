#pragma once

#include "Market/CustomClasses/CustomToolBar.h"
#include "Market/View/KLineChartView.h"

#include <array>

// The period and indicator groups of the chart screens' K-line tool bars: the items in order and
// what each asks of the chart. Item tags start at 0 for periods and 50 for indicators.
namespace ChartToolGroups {

inline constexpr int kPeriodBeginTag = 0;
inline constexpr int kIndicatorBeginTag = 50;
// The day cycle, the period item each chart starts on.
inline constexpr int kDayItem = 5;

// Period items in order, the cycle each asks for.
inline constexpr std::array<int, 8> kCycles = {KLineChartView::Min1, KLineChartView::Min5,  KLineChartView::Min15,
                                               KLineChartView::Min30, KLineChartView::Min60, KLineChartView::Day,
                                               KLineChartView::Week, KLineChartView::Month};

// The cycle of a period item; the day for anything else.
inline int cycleOfItem(int item)
{
    return item >= 0 && item < int(kCycles.size()) ? kCycles[std::size_t(item)] : KLineChartView::Day;
}

// The period group, its group button tagged from `buttonBeginTag`.
inline CustomToolBarGroup periodGroup(int buttonBeginTag)
{
    return {"周期", kPeriodBeginTag, buttonBeginTag, {"1分钟", "5分钟", "15分钟", "30分钟", "60分钟", "日K线", "周K线", "月K线"}, kDayItem};
}

inline CustomToolBarGroup indicatorGroup()
{
    return {"指标", kIndicatorBeginTag, kIndicatorBeginTag, {"VOL", "MACD", "KDJ", "RSI", "BIAS", "CCI", "W&R", "BOLL", "DMA"}, 0};
}

} // namespace ChartToolGroups
