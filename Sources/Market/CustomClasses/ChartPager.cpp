/*
 * Builds the paging scroller and the dots of side-by-side chart pages and does the arithmetic
 * around them: offset to page, row to neighbouring row, name and code to title. No call keeps
 * state, so a screen holds its own current page and row and passes them in.
 */
#include "Market/CustomClasses/ChartPager.h"

#include "UIKit/UIFont.h"
#include "Util/Gdip.h"

#include <cmath>

namespace {

constexpr int kTitleNameWidth = 130;

} // namespace

namespace ChartPager {

std::shared_ptr<UIScrollView> makePageScroller(const Rect& frame, int pageCount, UIScrollViewDelegate* delegate)
{
    auto scroller = std::make_shared<UIScrollView>(frame);
    scroller->setBackgroundColor(UIColor::clear());
    scroller->setPagingEnabled(true);
    scroller->setContentSize({frame.width * pageCount, frame.height});
    scroller->setShowsHorizontalScrollIndicator(false);
    scroller->setShowsVerticalScrollIndicator(false);
    scroller->setScrollsToTop(false);
    scroller->setDirectionalLockEnabled(true);
    scroller->setCanCancelContentTouches(false);
    scroller->setDelegate(delegate);
    return scroller;
}

std::shared_ptr<UIPageControl> makePageDots(const Rect& frame, int pageCount)
{
    auto dots = std::make_shared<UIPageControl>(frame);
    dots->setBackgroundColor(UIColor::clear());
    dots->setUserInteractionEnabled(false);
    dots->setNumberOfPages(pageCount);
    dots->setCurrentPage(0);
    return dots;
}

std::optional<int> restingPage(const UIScrollView& scroller, int pageCount)
{
    const double width = scroller.bounds().width;
    if (width <= 0)
        return std::nullopt;
    // Comes to the offset divided by the width, rounded down: at width 320 an offset of 639 gives
    // page 1 and 640 gives page 2, while -1 gives -1 and is refused below.
    const int page = int(std::floor((scroller.contentOffset().x - width) / width)) + 1;
    if (page < 0 || page >= pageCount)
        return std::nullopt;
    return page;
}

int wrappedStep(int current, int count, bool forward)
{
    if (count <= 0)
        return current;
    // Adding count before taking 1 keeps the remainder from going negative: back from row 0 of 5
    // is (0 + 5 - 1) % 5 = 4.
    return forward ? (current + 1) % count : (current + count - 1) % count;
}

std::string titleOf(const std::string& name, const std::string& code)
{
    const std::string shortName = Gdip::getDspStringEX(name, UIFont::boldSystem(14), kTitleNameWidth);
    // The length test matters because substr(2) throws on a code shorter than two characters.
    return shortName + " " + (code.size() > 2 ? code.substr(2) : std::string());
}

} // namespace ChartPager
