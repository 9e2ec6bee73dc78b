#include "Market/ViewController/ChartToolGroups.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/View/KLineChartView.h"
#include "Util/Util.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewAnimation.h"

#include <array>

namespace chart_tool_groups {

namespace {

constexpr std::array<int, 8> kCycles = {KLineChartView::Min1, KLineChartView::Min5,  KLineChartView::Min15,
                                        KLineChartView::Min30, KLineChartView::Min60, KLineChartView::Day,
                                        KLineChartView::Week, KLineChartView::Month};

const std::vector<std::string>& periodTitles()
{
    static const std::vector<std::string> titles = {"1分钟", "5分钟", "15分钟", "30分钟", "60分钟", "日K线", "周K线", "月K线"};
    return titles;
}

} // namespace

CustomToolBarGroup periodGroup(int buttonTag)
{
    return {"周期", kPeriodBeginTag, buttonTag, periodTitles(), kDayItem};
}

const CustomToolBarGroup& indicatorGroup()
{
    static const CustomToolBarGroup group{
        "指标", kIndicatorBeginTag, kIndicatorBeginTag, {"VOL", "MACD", "KDJ", "RSI", "BIAS", "CCI", "W&R", "BOLL", "DMA"}, 0};
    return group;
}

std::shared_ptr<CustomToolBarPopMenu> makePortraitBar(const Rect& scroll, ViewBaseController& owner, CustomToolBarOperation& operation)
{
    const double height = 1.42 * Util::GetSysFontHeight();
    auto bar = std::make_shared<CustomToolBarPopMenu>(Rect{scroll.width, scroll.height - height, scroll.width, height}, &owner);
    bar->setScrollItemCountInPage(3);
    bar->setScrollItemWidth(67);
    bar->setNoneScrollItemWidth(65);
    bar->setFlipPageBtnWidth(30);
    bar->setHiddenBackgroundImg(true);
    bar->attach(&operation);
    return bar;
}

std::shared_ptr<CustomMenuView> makeGroupChooser(const Rect& scroll, const std::vector<std::string>& groups,
                                                 ViewBaseController& owner)
{
    constexpr double kWidth = 80;
    constexpr double kRowHeight = 30;
    const int rows = int(groups.size());
    auto chooser = std::make_shared<CustomMenuView>(Rect{scroll.width + 1, scroll.height, kWidth, kRowHeight * rows}, &owner);
    chooser->setRowNum(rows);
    chooser->setColNum(1);
    chooser->setMenuItemsArray(groups);
    chooser->setHiddenBoder(true);
    chooser->setFillColor(UIColor{0.15, 0.15, 0.15, 0.85});
    chooser->attach(&owner);
    return chooser;
}

void moveGroupChooser(UIView& chooser, double top, bool animate)
{
    constexpr double kSeconds = 0.2;
    const auto move = [&chooser, top] {
        Rect frame = chooser.frame();
        frame.y = top;
        chooser.setFrame(frame);
    };
    if (animate)
        UIViewAnimation::animate(kSeconds, move);
    else
        move();
}

int cycleOfItem(int item)
{
    return item >= 0 && item < int(kCycles.size()) ? kCycles[std::size_t(item)] : KLineChartView::Day;
}

int indicatorOfItem(int item)
{
    return item >= 0 && item < int(indicatorGroup().items.size()) ? KLineChartView::VOL + item : 0;
}

} // namespace chart_tool_groups
