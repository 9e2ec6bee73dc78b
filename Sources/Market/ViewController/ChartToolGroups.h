#pragma once

#include "Market/CustomClasses/CustomToolBar.h"

class CustomMenuView;
class CustomToolBarPopMenu;
class UIView;
class ViewBaseController;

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

// The portrait K-line page's bar, along the foot of page 1 of a scroller with bounds `scroll`:
// three items a page, reporting to `owner`.
std::shared_ptr<CustomToolBarPopMenu> makePortraitBar(const Rect& scroll, ViewBaseController& owner, CustomToolBarOperation& operation);

// The pop-up that chooses the portrait bar's group, one item a row, out of sight below the bar.
std::shared_ptr<CustomMenuView> makeGroupChooser(const Rect& scroll, const std::vector<std::string>& groups,
                                                 ViewBaseController& owner);

// The small pop-up that opens a group of the portrait bar slides up onto the bar or down out of
// sight: its top edge moves to `top`, over 0.2 s when animated.
void moveGroupChooser(UIView& chooser, double top, bool animate);

// The chart cycle of a period item; an item out of range asks for the day cycle.
int cycleOfItem(int item);
// The indicator of an indicator item; none (0) out of range.
int indicatorOfItem(int item);

} // namespace chart_tool_groups
