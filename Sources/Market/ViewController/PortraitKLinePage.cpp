/*
 * Assembles a portrait chart page from a chart made elsewhere and forwards a few calls to it. A
 * chart sized with chartFrame goes to loadChart, which keeps it and lays the step buttons over it.
 * Until then the other methods here do nothing or answer with the day cycle.
 */
#include "Market/ViewController/PortraitKLinePage.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/View/KLineChartView.h"
#include "UIKit/UIScreen.h"

#include <cmath>

namespace {

// Status bar, navigation bar, quote bar, bottom tool bar, index strip, page dots and a point.
constexpr double kHostChrome = 20 + 44 + 45 + 40 + 27 + 7 + 1;

}  // namespace

Rect PortraitKLinePage::chartFrame()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    // The chrome adds up to 184 points, so a screen 480 high leaves 296. Truncation keeps the
    // height whole.
    return {0, 0, screen.width, std::trunc(screen.height - kHostChrome)};
}

std::shared_ptr<UIView> PortraitKLinePage::loadChart(std::shared_ptr<KLineChartView> chart)
{
    const Rect screen = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(screen);
    // The parameter is empty after this move, so the lines below must use chartView.
    chartView = std::move(chart);
    bView = chartView;
    root->addSubview(chartView);
    const int fontHeight = StandardFonts::GetSysFontHeight();
    const double chartHeight = chartView->frame().height;
    steps.attach(chartView.get());
    // The offset follows the chart's height. With a font height of 14 and a chart of 296 it is 14
    // + 0.7 * (296 - 28 - 6) - 20 = 177.4.
    steps.addTo(*root, screen.width, fontHeight + 0.7 * (chartHeight - 2.0 * fontHeight - 6) - 20);
    return root;
}

void PortraitKLinePage::reset()
{
    if (!chartView)
        return;
    chartView->clearViewData();
    chartView->reset(true);
}

int PortraitKLinePage::getKlineCycle() const
{
    return chartView ? chartView->selcycle() : KLineChartView::Day;
}

void PortraitKLinePage::setMinuteViewUserInteractionEnabled(bool enabled)
{
    if (!chartView)
        return;
    chartView->hideCursor();
    chartView->setUserInteractionEnabled(enabled);
}
