#pragma once

#include <cstdint>
#include <memory>

class MinuteView;
class UIButton;
class UIImageView;
class UIScrollView;

// Marks the chart screens lay over their paged charts.
namespace chart_marks {

// The information mark's button (tag 15, "⋇" in yellow), hidden until placed.
std::shared_ptr<UIButton> makeInfoMineButton();

// The information mark on the minute chart's price line at the mark's minute, kept 4 points
// inside the price pane; hidden when the chart finds no such point.
void placeInfoMineButton(UIButton& button, const MinuteView& chart);

// The picture that shows, once per run for the minute page and once for the K-line page (the
// engine's flags, shared by the chart screens), how to turn to landscape.
class RotationHint {
public:
    static constexpr double kSeconds = 2.7;
    static constexpr double kWidth = 120;
    enum class Page { Minute, KLine };
    // Where the hint stands: its left edge on the minute page; its top on each page, a share of
    // the scroller's height; on the K-line page 0.4 into the room right of the chart's scale,
    // which is 4.6 characters of `charWidth` wide.
    struct Placement {
        double minuteLeft;
        double minuteTop;
        double klineTop;
        double charWidth;
    };

    RotationHint();
    // Shows the hint of `page` on the scroller while its flag is set, and clears the flag;
    // `owner` ends the pending removal with it.
    void show(
        Page page, UIScrollView& scroller, const Placement& at, std::weak_ptr<const void> owner);
    void hide();
    const UIImageView& view() const { return *image; }

private:
    std::shared_ptr<UIImageView> image;
    // A removal takes the picture away only when no newer hint took its place.
    uint64_t generation = 0;
};

}  // namespace chart_marks
