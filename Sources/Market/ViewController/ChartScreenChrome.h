#pragma once

#include "Market/CustomClasses/FunctionMenuItems.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class IndexBarView;
class UIPageControl;
class UIScrollView;
class UIScrollViewDelegate;
class UIView;
class ViewBaseController;
struct Rect;

// The frame the portrait chart screens share around their pages: the index
// strip over the bottom tool bar and the function menu behind it.
namespace chart_screen_chrome {

// The pages side by side in a paging scroller that leaves touches with the charts it holds.
std::shared_ptr<UIScrollView> makePageScroller(
    const Rect& frame, int pages, UIScrollViewDelegate& delegate);
// The dots under the pages: display only, the first lit.
std::shared_ptr<UIPageControl> makePageDots(const Rect& frame, int pages);
// The page the scroller came to rest on, or none when its offset lies outside the pages.
std::optional<int> restingPage(const UIScrollView& scroller, int pages);

struct IndexStripViews {
    std::shared_ptr<UIView> strip;
    std::shared_ptr<IndexBarView> ticker;
};

// The foot index strip, its information and refresh buttons sending the screen's btnAction, and
// its ticker, both added to the screen's view.
IndexStripViews addIndexStrip(ViewBaseController& screen);

// The first rows x columns of the titles and icons as a function menu's cells.
FunctionMenuItems functionMenuItems(int rows, int columns, const std::vector<std::string>& titles,
    const std::vector<std::string>& icons);

}  // namespace chart_screen_chrome
