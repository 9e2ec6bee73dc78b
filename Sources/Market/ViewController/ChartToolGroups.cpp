/*
 * Supplies the period and indicator groups of the K-line tool bar and translates a pressed item's
 * index into the chart's cycle or indicator.
 */
#include "Market/ViewController/ChartToolGroups.h"

#include "Market/View/KLineChartView.h"

#include <array>

namespace chart_tool_groups {

namespace {

// Runs parallel to periodTitles: a title moved or added there needs the same change here.
constexpr std::array<int, 8> kCycles = {KLineChartView::Min1, KLineChartView::Min5,
    KLineChartView::Min15, KLineChartView::Min30, KLineChartView::Min60, KLineChartView::Day,
    KLineChartView::Week, KLineChartView::Month};

const std::vector<std::string>& periodTitles()
{
    static const std::vector<std::string> titles = {
        "1分钟", "5分钟", "15分钟", "30分钟", "60分钟", "日K线", "周K线", "月K线"};
    return titles;
}

}  // namespace

CustomToolBarGroup periodGroup(int buttonTag)
{
    return {"周期", kPeriodBeginTag, buttonTag, periodTitles(), kDayItem};
}

const CustomToolBarGroup& indicatorGroup()
{
    static const CustomToolBarGroup group{"指标", kIndicatorBeginTag, kIndicatorBeginTag,
        {"VOL", "MACD", "KDJ", "RSI", "BIAS", "CCI", "W&R", "BOLL", "DMA"}, 0};
    return group;
}

// Item 3 gives Min30; -1 or 8 falls back to Day.
int cycleOfItem(int item)
{
    return item >= 0 && item < int(kCycles.size()) ? kCycles[std::size_t(item)]
                                                   : KLineChartView::Day;
}

// Adds the item to VOL, so the titles must keep the order of the chart's indicator constants: item
// 2, KDJ, gives VOL + 2.
int indicatorOfItem(int item)
{
    return item >= 0 && item < int(indicatorGroup().items.size()) ? KLineChartView::VOL + item : 0;
}

}  // namespace chart_tool_groups
