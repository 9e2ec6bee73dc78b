#pragma once

#include "Market/CustomClasses/FunctionMenuItems.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIPageControl;
class UIScrollView;
class UIScrollViewDelegate;
struct Rect;

// The frame the portrait chart screens share around their pages: the paging scroller, its dots
// and the function menu's cells.
namespace chart_screen_chrome {

// The pages side by side in a paging scroller that leaves touches with the charts it holds.
std::shared_ptr<UIScrollView> makePageScroller(
    const Rect& frame, int pages, UIScrollViewDelegate& delegate);
// The dots under the pages: display only, the first lit.
std::shared_ptr<UIPageControl> makePageDots(const Rect& frame, int pages);
// The page the scroller came to rest on, or none when its offset lies outside the pages.
std::optional<int> restingPage(const UIScrollView& scroller, int pages);

// The first rows x columns of the titles and icons as a function menu's cells.
FunctionMenuItems functionMenuItems(int rows, int columns, const std::vector<std::string>& titles,
    const std::vector<std::string>& icons);

}  // namespace chart_screen_chrome
