#pragma once

#include "UIKit/UIPageControl.h"
#include "UIKit/UIScrollView.h"

#include <memory>
#include <optional>
#include <string>

// What the chart screens with pages side by side share: the paging scroller and its dots, the
// page a swipe came to rest on, the step through the list a chart was opened from, and the
// title naming the security shown.
namespace ChartPager {

// A scroller of `pageCount` pages its own width, paging and locked to one direction, with no
// indicators and no scroll to the top; the delegate hears where a swipe comes to rest.
std::shared_ptr<UIScrollView> makePageScroller(const Rect& frame, int pageCount, UIScrollViewDelegate* delegate);

// Dots for `pageCount` pages that take no touches, the first one lit.
std::shared_ptr<UIPageControl> makePageDots(const Rect& frame, int pageCount);

// The page the scroller rests on, or none when its offset lies outside the pages.
std::optional<int> restingPage(const UIScrollView& scroller, int pageCount);

// The row before or after `current` in a list of `count`, wrapping at both ends.
int wrappedStep(int current, int count, bool forward);

// "name code": the name cut to fit 130 points of the bold 14-point font, the code without its
// two-letter market prefix.
std::string titleOf(const std::string& name, const std::string& code);

} // namespace ChartPager
