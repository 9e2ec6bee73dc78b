/*
 * Keeps the scrollable area equal to the content view's frame, first when the view is added and
 * again at each size report.
 */
#include "Market/CustomClasses/ScrollView.h"

ScrollView::ScrollView(const Rect& frame)
    : UIScrollView(frame)
{
    setScrollsToTop(true);
    setIndicatorStyle(UIScrollViewIndicatorStyle::White);
}

void ScrollView::addView(const std::shared_ptr<UIView>& view)
{
    // Set before attaching, so a size reported during the attach is not overwritten by the old
    // frame.
    setContentSize(view->frame().size());
    if (auto* reporter = dynamic_cast<ScrollViewSizeReporter*>(view.get()))
        reporter->attachSizeOperation(this);
    addSubview(view);
}

void ScrollView::onReSize(const Rect& frame)
{
    setContentSize(frame.size());
}
