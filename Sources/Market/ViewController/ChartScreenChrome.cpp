#include "Market/ViewController/ChartScreenChrome.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/View/IndexBarView.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>
#include <cmath>

namespace chart_screen_chrome {

namespace {

constexpr double kMenuRowHeight = 60;
// From the screen's foot: status bar, navigation bar, bottom tool bar and index strip.
constexpr double kAboveStrip = 20 + 44 + 40 + 27;

}  // namespace

std::shared_ptr<UIScrollView> makePageScroller(
    const Rect& frame, int pages, UIScrollViewDelegate& delegate)
{
    auto scroller = std::make_shared<UIScrollView>(frame);
    scroller->setBackgroundColor(UIColor::clear());
    scroller->setPagingEnabled(true);
    scroller->setContentSize({frame.width * pages, frame.height});
    scroller->setShowsHorizontalScrollIndicator(false);
    scroller->setShowsVerticalScrollIndicator(false);
    scroller->setScrollsToTop(false);
    scroller->setDirectionalLockEnabled(true);
    scroller->setCanCancelContentTouches(false);
    scroller->setDelegate(&delegate);
    return scroller;
}

std::shared_ptr<UIPageControl> makePageDots(const Rect& frame, int pages)
{
    auto dots = std::make_shared<UIPageControl>(frame);
    dots->setBackgroundColor(UIColor::clear());
    dots->setUserInteractionEnabled(false);
    dots->setNumberOfPages(pages);
    dots->setCurrentPage(0);
    return dots;
}

std::optional<int> restingPage(const UIScrollView& scroller, int pages)
{
    const double width = scroller.bounds().width;
    if (width <= 0)
        return std::nullopt;
    const int page = int(std::floor(scroller.contentOffset().x / width));
    if (page < 0 || page >= pages)
        return std::nullopt;
    return page;
}

IndexStripViews addIndexStrip(ViewBaseController& screen)
{
    const Rect bounds = UIScreen::mainScreen().bounds();
    const double top = std::max(bounds.width, bounds.height) - 131;
    const double width = std::min(bounds.width, bounds.height);
    const IndexStrip strip = IndexStrip::make(top, width);
    strip.refresh->setFrame(
        {width - IndexStrip::kRefreshInset, 0, IndexStrip::kButtonWidth, IndexStrip::kHeight});
    for (UIButton* button : {strip.information.get(), strip.refresh.get()})
        button->addAction(&screen, &ViewBaseController::btnAction, UIControlEventTouchUpInside);
    auto ticker = std::make_shared<IndexBarView>(IndexStrip::tickerFrame(top, width), &screen);
    screen.view()->addSubview(strip.view);
    screen.view()->addSubview(ticker);
    return {strip.view, ticker};
}

std::shared_ptr<CustomMenuView> addFunctionMenu(ViewBaseController& screen, UIView& toolbar)
{
    const Rect bounds = UIScreen::mainScreen().bounds();
    auto menu = std::make_shared<CustomMenuView>(
        Rect{0, bounds.height - 35, bounds.width, kMenuRowHeight}, &screen);
    screen.view()->insertSubviewBelow(menu, &toolbar);
    menu->setMenuHiddenPos({0, bounds.height - 35});
    menu->attach(&screen);
    return menu;
}

void fillFunctionMenu(CustomMenuView& menu, int rows, int columns,
    const std::vector<std::string>& titles, const std::vector<std::string>& icons)
{
    const std::ptrdiff_t count = std::min<std::ptrdiff_t>(
        rows * columns, std::ptrdiff_t(std::min(titles.size(), icons.size())));
    menu.setRowNum(rows);
    menu.setColNum(columns);
    menu.setMenuItemsArray({titles.begin(), titles.begin() + count});
    menu.SetMenuItemsIcnArray({icons.begin(), icons.begin() + count});
    const double height = rows * kMenuRowHeight;
    Rect frame = menu.frame();
    frame.height = height;
    menu.setFrame(frame);
    menu.setMenuShowPos({0, UIScreen::mainScreen().bounds().height - kAboveStrip - height - 5});
    menu.setNeedsDisplay();
}

}  // namespace chart_screen_chrome
