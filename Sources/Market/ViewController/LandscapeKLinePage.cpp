/*
 * Lays the landscape K-line chart and its step buttons in the half's root view and passes the
 * host's calls on to the chart. Most of these calls do nothing while the chart is not built yet.
 */
#include "Market/ViewController/LandscapeKLinePage.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/View/KLineChartView.h"
#include "Market/ViewController/LandscapePair.h"

namespace {

// The step buttons sit a little above the middle of the price pane.
constexpr double kStepButtonsBandGap = 90;
constexpr double kStepButtonsLift = 18;

}  // namespace

void LandscapeKLinePage::loadSelfView(UIView& root)
{
    const Size screen = landscapeScreenSize();
    chartView = makeChart({0, 0, screen.width, screen.height - kChartBottomGap});
    root.addSubview(chartView);
    steps.attach(chartView.get());
    const double fontHeight = StandardFonts::GetSysFontHeight();
    // Seven tenths of the way down the space left after the font height and the gap, then lifted.
    // A screen 375 high with a font height of 20 gives 20 + 0.7 * 265 - 18 = 187.5, cut to 187.
    const double top =
        fontHeight + 0.7 * (screen.height - fontHeight - kStepButtonsBandGap) - kStepButtonsLift;
    steps.addTo(root, screen.width, double(int(top)));
}

void LandscapeKLinePage::reset()
{
    if (!chartView)
        return;
    chartView->reset(true);
    chartView->clearViewData();
}

int32_t LandscapeKLinePage::getCurSelType() const
{
    return chartView ? chartView->selcycle() : int32_t(KLineChartView::Day);
}

void LandscapeKLinePage::RefreshKLineView()
{
    if (chartView)
        chartView->setNeedsDisplay();
}

void LandscapeKLinePage::setMinuteViewUserInteractionEnabled(bool enabled)
{
    if (!chartView)
        return;
    chartView->hideCursor();
    chartView->setUserInteractionEnabled(enabled);
}

void LandscapeKLinePage::didBecomeActive()
{
    if (chartView)
        chartView->setUserInteractionEnabled(false);
    // Runs even without a chart, unlike the line above.
    processRefresh(true);
}
