/*
 * Sizes the landscape minute chart to the screen less its right and bottom strips, and passes
 * resets and touch changes on to it once it exists.
 */
#include "Market/ViewController/LandscapeMinutePage.h"

#include "Market/View/MinuteChartBase.h"
#include "Market/ViewController/LandscapePair.h"

void LandscapeMinutePage::loadSelfView(UIView& root)
{
    const Size screen = landscapeScreenSize();
    chartView = makeChart({0, 0, screen.width - kChartRightGap, screen.height - kChartBottomGap});
    root.addSubview(chartView);
}

void LandscapeMinutePage::reset()
{
    if (!chartView)
        return;
    chartView->clearViewData();
    chartView->reset();
}

void LandscapeMinutePage::setMinuteViewUserInteractionEnabled(bool enabled)
{
    if (!chartView)
        return;
    // The cursor goes on either value, also when touches come back on.
    chartView->hideCursor();
    chartView->setUserInteractionEnabled(enabled);
}
