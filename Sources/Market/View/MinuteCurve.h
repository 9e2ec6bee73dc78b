#pragma once

#include "Market/View/MinuteSlots.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <cstdint>
#include <vector>

// A price range of a pane, scaled integers as the records hold them.
struct PriceRange {
    int32_t max = 0;
    int32_t min = 0;
};

// Where a line's range maps to: its max at `top`, its min at `bottom`.
struct VerticalSpan {
    float top = 0;
    float bottom = 0;

    // From a pixel below the pane's top down to its bottom, as the minute charts draw.
    static VerticalSpan belowTop(const Rect& pane)
    {
        const float top = float(pane.y + 1);
        return {top, top + float(pane.height - 1)};
    }
};

// The smoothed price or value line of a time-share chart: the value of each of the `count`
// drawn points (`valueAt(i)`), laid along the slots and mapped into the span. `points` is the
// chart's buffer, kept so that a pass allocates nothing once it has grown.
template <typename ValueAt>
void drawMinuteCurve(GraphicsContext* context, MinuteSlots slots, int count, PriceRange range,
    VerticalSpan span, ValueAt valueAt, const UIColor& clr, std::vector<Point>& points)
{
    const float top = span.top;
    const float bottom = span.bottom;
    points.clear();
    for (int i = 0; i < count; ++i) {
        const float y = Util::mappingAsixYValue(
            float(range.max), float(range.min), float(valueAt(i)), top, bottom);
        points.push_back({slots.next(), y});
    }
    Gdip::drawCurveLine(context, points.data(), int(points.size()), clr, 1.2f, true);
}
