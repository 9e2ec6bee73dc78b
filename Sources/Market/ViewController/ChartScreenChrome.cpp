/*
 * Makes the paging scroller and its dots, turns a scroll offset back into a page number, and pairs
 * titles with icons for the function menu. The functions keep no state; the same page count has to
 * go to the scroller, the dots and restingPage for them to agree.
 */
#include "Market/ViewController/ChartScreenChrome.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>
#include <cmath>

namespace chart_screen_chrome {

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

// Rounds down: with pages 320 wide, offset 639 is page 1 and 640 is page 2. Offset -1 floors to -1
// and gives none, where plain truncation would give page 0. A width of zero returns before the
// division.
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

FunctionMenuItems functionMenuItems(int rows, int columns, const std::vector<std::string>& titles,
    const std::vector<std::string>& icons)
{
    // The shortest source wins: 2 x 4 cells with 6 titles and 5 icons give 5. A negative product
    // becomes 0 before the cast, which would otherwise make it huge.
    const size_t count =
        std::min({size_t(std::max(rows * columns, 0)), titles.size(), icons.size()});
    FunctionMenuItems items{rows, columns, {}};
    for (size_t i = 0; i < count; ++i)
        items.cells.push_back({titles[i], icons[i]});
    return items;
}

}  // namespace chart_screen_chrome
