#pragma once

#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

#include <memory>
#include <vector>

// A transparent overlay over a chart that shows the cursor's cross. Each line is a thin view
// filled with the chart's cursor colour (a key of the colour table), so moving the cursor only moves those views: the window is
// put together again without drawing the chart or the overlay. It takes no touches: they reach
// the chart beneath.
class ChartCrossView : public UIView {
public:
    // A horizontal or vertical line, 1 wide, centred on the points as a stroked line is.
    struct Segment {
        Point from, to;
        bool operator==(const Segment&) const = default;
    };

    ChartCrossView(const Rect& frame, const char* colourKey);

    // The lines in the overlay's coordinates; none clears the cross.
    void setSegments(const std::vector<Segment>& segments);
    const std::vector<Segment>& segments() const { return segments_; }

protected:
    // The lines are subviews: the overlay keeps no picture of its own to put together.
    bool drawsContent() const override { return false; }

private:
    UIColor colour_;
    std::vector<Segment> segments_;
    std::vector<std::shared_ptr<UIView>> lines_;  // one per segment ever shown, kept for reuse
};
