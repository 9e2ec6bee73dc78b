/*
 * Draws a centred row of page dots and turns a tap into a step of one page. Both setters keep the
 * current page in range, and drawing and tapping rely on that.
 */
#include "UIKit/UIPageControl.h"

#include "Graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDot = 7;
constexpr double kDotPitch = 16;  // from one dot's centre to the next
constexpr double kHeight = 36;

}  // namespace

UIPageControl::UIPageControl(const Rect& frame)
    : UIControl(frame)
{
}

void UIPageControl::setNumberOfPages(int pages)
{
    numberOfPages_ = std::max(0, pages);
    // Going from 5 pages to 3 while on page 4 moves to page 2. The inner max keeps the upper limit
    // at 0 when there are no pages, as std::clamp needs limits in order.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void UIPageControl::setCurrentPage(int page)
{
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void UIPageControl::setHidesForSinglePage(bool hides)
{
    hidesForSinglePage_ = hides;
    setNeedsDisplay();
}

Size UIPageControl::sizeForNumberOfPages(int pages)
{
    return {std::max(0, pages) * kDotPitch, kHeight};
}

void UIPageControl::drawRect(const Rect&)
{
    if (numberOfPages_ == 0 || (hidesForSinglePage_ && numberOfPages_ == 1)) {
        return;
    }
    GraphicsContext* g = GraphicsContext::current();
    const Rect b = bounds();
    // Three dots in a control 320 wide have their centres at 144, 160 and 176.
    const double first = b.x + b.width / 2 - (numberOfPages_ - 1) * kDotPitch / 2;
    const double y = b.y + b.height / 2;
    for (int page = 0; page < numberOfPages_; ++page) {
        g->setFillColor(page == currentPage_ ? Color::white() : Color{1, 1, 1, 0.35f});
        g->beginPath();
        g->addArc({first + page * kDotPitch, y}, kDot / 2, 0, 2 * M_PI, false);
        g->fillPath();
    }
}

void UIPageControl::endTracking(const UITouch& touch)
{
    UIControl::endTracking(touch);
    if (!isTouchInside() || numberOfPages_ < 2) {
        return;
    }
    const Rect b = bounds();
    const int step = touch.locationInView(this).x < b.x + b.width / 2 ? -1 : 1;
    const int page = std::clamp(currentPage_ + step, 0, numberOfPages_ - 1);
    // A step past either end is clamped back to the same page and sends no event.
    if (page != currentPage_) {
        setCurrentPage(page);
        sendActionsForControlEvents(UIControlEventValueChanged);
    }
}
