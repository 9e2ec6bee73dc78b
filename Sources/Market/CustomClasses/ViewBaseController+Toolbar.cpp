/*
 * Builds the bottom bar in one pass: addBottomToolbar creates toolbar2, hangs it on the parent and
 * has loadToolbar2 fill it from the table of tags and captions. A tap comes back through
 * toolbarAction, which turns the sender's tag into a ToolbarItem and picks the jump, alert or
 * menu. layOutBottomBars later hides or re-places the same bar when the screen turns.
 */
#include "Market/CustomClasses/ViewBaseController.h"

#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/CustomClasses/ToolbarItems.h"
#include "UIKit/UIAlertView.h"

#include <array>
#include <memory>

// The five-item bottom toolbar every market screen may show: made, placed and filled here on the
// screen's word, its taps answered here.

namespace {

enum class ToolbarItem { Home = 0, Ranking = 1, News = 2, Trade = 3, More = 4 };

// A new entry needs an enumerator and a case in toolbarAction as well; a tag without a case does
// nothing there.
constexpr std::array<ToolbarEntry, 5> kToolbarItems{{
    {int(ToolbarItem::Home), "首页"},
    {int(ToolbarItem::Ranking), "排行"},
    {int(ToolbarItem::News), "资讯"},
    {int(ToolbarItem::Trade), "交易"},
    {int(ToolbarItem::More), "更多"},
}};

constexpr const char* kRankingCategory = "上海期货";
constexpr int kNewsFrontPage = 0;

}  // namespace

void ViewBaseController::addBottomToolbar(UIView& parent, double top)
{
    toolbar2 = std::make_shared<UIToolbar>(
        Rect{0, top, screenExtents().shortSide, bottom_bars::kToolbarHeight});
    toolbar2->setBarStyle(UIBarStyle::Black);
    parent.addSubview(toolbar2);
    loadToolbar2();
}

double ViewBaseController::uprightToolbarTop()
{
    return screenExtents().longSide - bottom_bars::kToolbarGap;
}

void ViewBaseController::layOutBottomBars(bool turned, UIView* strip, UIView* ticker)
{
    // The cast gives the braced list one element type, UIView*, which the loop needs to deduce it;
    // a null strip, ticker or toolbar is skipped.
    for (UIView* bar : {strip, ticker, static_cast<UIView*>(toolbar2.get())}) {
        if (bar != nullptr)
            bar->setHidden(turned);
    }
    if (turned)
        return;
    const ScreenExtents screen = screenExtents();
    const double stripTop = screen.longSide - bottom_bars::kIndexStripGap;
    if (strip != nullptr)
        strip->setFrame({0, stripTop, screen.shortSide, IndexStrip::kHeight});
    if (ticker != nullptr)
        ticker->setFrame(IndexStrip::tickerFrame(stripTop, screen.shortSide));
    toolbar2->setFrame({0, uprightToolbarTop(), screen.shortSide, bottom_bars::kToolbarHeight});
}

void ViewBaseController::loadToolbar2()
{
    if (toolbar2 == nullptr)
        return;
    // The lambda calls the virtual toolbarAction, so a subclass that overrides it gets the taps
    // without refilling the bar.
    toolbar2->setItems(makeToolbarItems(kToolbarItems, lifetime(),
                           [this](UIBarButtonItem& sender) { toolbarAction(sender); }),
        true);
}

void ViewBaseController::toolbarAction(UIBarButtonItem& item)
{
    switch (ToolbarItem(item.tag())) {
    case ToolbarItem::Home: doChangeHomePage(); break;
    case ToolbarItem::Ranking: ScreenNavigator::active().jumpToFutures(kRankingCategory); break;
    case ToolbarItem::News: ScreenNavigator::active().jumpToBrowser(kNewsFrontPage, ""); break;
    case ToolbarItem::Trade: doChangeBussinessView(); break;
    case ToolbarItem::More: doPopMenuMore(); break;
    }
}

void ViewBaseController::doChangeHomePage()
{
    // Stored before the pop, so that a home screen reading it on its return finds page 0.
    ScreenNavigator::active().memory().nMainScreenPageNumber = 0;
    ScreenNavigator::active().popToRootView();
}

void ViewBaseController::doChangeBussinessView()
{
    auto alert = std::make_shared<UIAlertView>("提示", "敬请期待！", nullptr, "确定");
    alert->show();
}
