#pragma once

#include "Market/View/MinuteSlots.h"
#include "Util/Gdip.h"
#include "Util/Util.h"

#include <cstdint>
#include <vector>

// A price range of a pane, scaled integers as the records hold them.
struct PriceRange {
    int32_t max = 0;
    int32_t min = 0;
};

// The smoothed price or average line of a time-share chart: the value of each of the `count`
// drawn points (`valueAt(i)`), laid along the slots and mapped into the pane from a pixel below
// its top down to its bottom. `points` is the chart's buffer, kept so that a pass allocates
// nothing once it has grown.
template <typename ValueAt>
void drawMinuteCurve(GraphicsContext* context, const Rect& pane, MinuteSlots slots, int count, PriceRange range,
                     ValueAt valueAt, const UIColor& clr, std::vector<Point>& points) {
    const float top = float(pane.y + 1);
    const float bottom = top + float(pane.height - 1);
    points.clear();
    for (int i = 0; i < count; ++i) {
        const float y = Util::mappingAsixYValue(float(range.max), float(range.min), float(valueAt(i)), top, bottom);
        points.push_back({slots.next(), y});
    }
    Gdip::drawCurveLine(context, points.data(), int(points.size()), clr, 1.2f, true);
}
