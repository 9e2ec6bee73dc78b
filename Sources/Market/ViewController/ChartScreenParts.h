#pragma once

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/View/IndexBarView.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

// What the paged chart screens (stock and futures) build and move alike: the paging scroller of
// their portrait pages, the page dots under it, the index strip with its ticker, and the group
// chooser that pops up over the K-line page's tool bar.
namespace ChartScreenParts {

// The scroller of `pages` pages side by side, each as wide as the frame, paging.
inline std::shared_ptr<UIScrollView> makePagedScroller(const Rect& frame, int pages, UIScrollViewDelegate* delegate)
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
    scroller->setDelegate(delegate);
    return scroller;
}

// The dots under the pages: display only.
inline std::shared_ptr<UIPageControl> makePageDots(const Rect& frame, int pages)
{
    auto dots = std::make_shared<UIPageControl>(frame);
    dots->setBackgroundColor(UIColor::clear());
    dots->setUserInteractionEnabled(false);
    dots->setNumberOfPages(pages);
    dots->setCurrentPage(0);
    return dots;
}

// The page a swipe came to rest on; none outside the pages.
inline std::optional<int> restingPage(const UIScrollView& scroller, int pages)
{
    const double width = scroller.bounds().width;
    if (width <= 0)
        return std::nullopt;
    const int page = int(std::floor((scroller.contentOffset().x - width) / width)) + 1;
    if (page < 0 || page >= pages)
        return std::nullopt;
    return page;
}

// The index strip at the foot of the screen's upright layout, its two buttons sending the
// screen's btnAction, and the ticker over it. Both are added to the screen's root view.
template <typename Screen> std::shared_ptr<UIView> addIndexStrip(Screen& screen, std::shared_ptr<IndexBarView>& ticker)
{
    const Rect bounds = UIScreen::mainScreen().bounds();
    const double top = std::max(bounds.width, bounds.height) - 131;
    const double width = std::min(bounds.width, bounds.height);
    const IndexStrip strip = IndexStrip::make(top, width);
    strip.refresh->setFrame({width - IndexStrip::kRefreshInset, 0, IndexStrip::kButtonWidth, IndexStrip::kHeight});
    for (UIButton* button : {strip.information.get(), strip.refresh.get()})
        button->addAction(&screen, &Screen::btnAction, UIControlEventTouchUpInside);
    screen.view()->addSubview(strip.view);
    ticker = std::make_shared<IndexBarView>(IndexStrip::tickerFrame(top, width), &screen);
    screen.view()->addSubview(ticker);
    return strip.view;
}

// The group chooser over the K-line page's tool bar: shown right above the bar, hidden just
// below the scroller's visible area.
class GroupChooser {
public:
    static constexpr double kSeconds = 0.2;

    GroupChooser(CustomMenuView& chooser, const CustomToolBarPopMenu& bar, const UIScrollView& scroller)
        : chooser_(chooser), bar_(bar), scroller_(scroller) {}

    bool isShown() const { return chooser_.frame().y < scroller_.bounds().height; }
    void toggle() { isShown() ? hide(true) : show(true); }
    void show(bool animate) { moveTo(scroller_.bounds().height - chooser_.frame().height - bar_.frame().height, animate); }
    void hide(bool animate) { moveTo(scroller_.bounds().height, animate); }

private:
    void moveTo(double top, bool animate)
    {
        CustomMenuView& chooser = chooser_;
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

    CustomMenuView& chooser_;
    const CustomToolBarPopMenu& bar_;
    const UIScrollView& scroller_;
};

} // namespace ChartScreenParts
