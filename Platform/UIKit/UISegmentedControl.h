#pragma once

#include "UIKit/UIControl.h"
#include "UIKit/UILabel.h"

#include <memory>
#include <string>
#include <vector>

enum class UISegmentedControlStyle { Plain = 0, Bordered = 1, Bar = 2, Bezeled = 3 };

// A row of titled segments, one of which may be selected. Each segment's title is a UILabel
// subview, in segment order, so a screen may restyle the labels.
//
// A touch on a segment selects it as the finger comes down and sends value-changed; touching
// the selected segment again sends nothing. A momentary control shows the touched segment
// only while the finger is down, sends value-changed on every touch, and then has no segment
// selected again (without a further event). Setting the selection from code never sends
// value-changed: only the user's touches do.
class UISegmentedControl : public UIControl {
public:
    static constexpr int UISegmentedControlNoSegment = -1;

    explicit UISegmentedControl(const std::vector<std::string>& titles = {});

    int numberOfSegments() const { return int(segments_.size()); }
    // An index past the end appends; a negative one inserts at the front.
    void insertSegmentWithTitle(const std::string& title, int index, bool animated = false);
    void removeSegmentAtIndex(int index, bool animated = false);
    void removeAllSegments();
    void setTitle(const std::string& title, int segment);
    std::string titleForSegmentAtIndex(int segment) const;
    // 0 shares the width left by the segments with a width of their own.
    void setWidth(double width, int segment);
    double widthForSegmentAtIndex(int segment) const;

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }
    UISegmentedControlStyle segmentedControlStyle() const { return style_; }
    void setSegmentedControlStyle(UISegmentedControlStyle style);
    const UIColor& tintColor() const { return tint_; }
    void setTintColor(const UIColor& color);

    // The segment under a point of the bounds, or none.
    int segmentAtPoint(Point point) const;
    Rect rectForSegment(int segment) const;

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;

protected:
    void beginTracking(const UITouch& touch) override;
    void endTracking(const UITouch& touch) override;

private:
    struct Segment {
        std::shared_ptr<UILabel> label;
        double width = 0;
    };

    bool isValid(int segment) const { return segment >= 0 && segment < numberOfSegments(); }
    void styleLabels();

    std::vector<Segment> segments_;
    int selected_ = UISegmentedControlNoSegment;
    bool momentary_ = false;
    UISegmentedControlStyle style_ = UISegmentedControlStyle::Plain;
    UIColor tint_{0.38f, 0.45f, 0.6f, 1};
};
