#pragma once

#include "Market/CustomClasses/CustomToolBar.h"

// The period and indicator groups shared by the K-line tool bars of the stock and index chart
// screens, and what their items ask the chart for.
namespace chart_tool_groups {

constexpr int kPeriodBeginTag = 0;
constexpr int kIndicatorBeginTag = 50;
// The day cycle's item, selected when a security is opened.
constexpr int kDayItem = 5;

// The periods; `buttonTag` is the tag of the group's button, which the screens number apart.
CustomToolBarGroup periodGroup(int buttonTag);
const CustomToolBarGroup& indicatorGroup();

// The chart cycle of a period item; an item out of range asks for the day cycle.
int cycleOfItem(int item);
// The indicator of an indicator item; none (0) out of range.
int indicatorOfItem(int item);

}  // namespace chart_tool_groups
