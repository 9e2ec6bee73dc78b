/*
 * Shows the cross by moving thin filled subviews. setSegments returns early when nothing changed,
 * adds views only when there are too few, then frames those in use and hides the rest. The set of
 * views therefore grows to the largest cross shown and never shrinks.
 */
#include "Market/View/ChartCrossView.h"

#include "Util/ColorConstant.h"

#include <algorithm>
#include <cmath>

namespace {

Rect lineFrame(const ChartCrossView::Segment& segment)
{
    const double left = std::min(segment.from.x, segment.to.x);
    const double top = std::min(segment.from.y, segment.to.y);
    // Equal x means vertical; anything else is laid out as horizontal. A vertical line at x = 10
    // covers 9.5 to 10.5.
    if (segment.from.x == segment.to.x) {
        return {left - 0.5, top, 1, std::abs(segment.to.y - segment.from.y)};
    }
    return {left, top - 0.5, std::abs(segment.to.x - segment.from.x), 1};
}

}  // namespace

ChartCrossView::ChartCrossView(const Rect& frame, const char* colourKey)
    : UIView(frame)
    , colour_(ColorConstant::Instance().getColorWith(colourKey).value_or(UIColor::white()))
{
    setUserInteractionEnabled(false);
}

void ChartCrossView::setSegments(const std::vector<Segment>& segments)
{
    if (segments == segments_) {
        return;
    }
    segments_ = segments;
    while (lines_.size() < segments_.size()) {
        auto line = std::make_shared<UIView>();
        line->setUserInteractionEnabled(false);
        line->setBackgroundColor(colour_);
        addSubview(line);
        lines_.push_back(line);
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const bool used = i < segments_.size();
        lines_[i]->setHidden(!used);
        if (used) {
            lines_[i]->setFrame(lineFrame(segments_[i]));
        }
    }
}
