#include "Market/ViewController/ChartScreenChrome.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/FootIndexStrip.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>
#include <cmath>

namespace chart_screen_chrome {

namespace {

constexpr double kMenuRowHeight = 60;
using bottom_bars::kIndexStripGap;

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
    const FootIndexStrip foot =
        addFootIndexStrip(*screen.view(), screen, &ViewBaseController::btnAction);
    return {foot.strip.view, foot.ticker};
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
    menu.setMenuShowPos({0, UIScreen::mainScreen().bounds().height - kIndexStripGap - height - 5});
    menu.setNeedsDisplay();
}

}  // namespace chart_screen_chrome
