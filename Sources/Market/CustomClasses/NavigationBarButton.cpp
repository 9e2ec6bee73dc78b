/*
 * Builds a segmented control that works as a push button, with one titled segment.
 */
#include "Market/CustomClasses/NavigationBarButton.h"

std::shared_ptr<UISegmentedControl> makeNavigationBarButton(const std::string& title)
{
    auto segment = std::make_shared<UISegmentedControl>();
    segment->setFrame({0, 0, 45, 30});
    // The segment does not stay selected after a tap, so the next tap reports again.
    segment->setMomentary(true);
    segment->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    segment->setBackgroundColor(UIColor::clear());
    segment->setTintColor(UIColor{0.384f, 0.384f, 0.384f, 1.0f});
    segment->setMultipleTouchEnabled(false);
    segment->insertSegmentWithTitle(title, 0, true);
    return segment;
}
