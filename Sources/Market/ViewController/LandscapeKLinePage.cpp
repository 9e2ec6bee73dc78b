#include "Market/ViewController/LandscapeKLinePage.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/View/KLineChartView.h"
#include "Market/ViewController/LandscapePair.h"
#include "UIKit/UIScreen.h"
#include "Util/Util.h"

namespace {

// The step buttons sit a little above the middle of the price pane.
constexpr double kStepButtonsBandGap = 90;
constexpr double kStepButtonsLift = 18;

}  // namespace

void LandscapeKLinePage::loadSelfView()
{
    const Size screen = landscapeScreenSize();
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    setView(root);
    setTitle("K线");
    chartView = makeChart({0, 0, screen.width, screen.height - kChartBottomGap});
    bView = chartView;
    root->addSubview(chartView);
    steps.attach(chartView.get());
    const double fontHeight = StandardFonts::GetSysFontHeight();
    const double top =
        fontHeight + 0.7 * (screen.height - fontHeight - kStepButtonsBandGap) - kStepButtonsLift;
    steps.addTo(*root, screen.width, double(int(top)));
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

void LandscapeKLinePage::didBecomeActive(const Notification&)
{
    if (!isviewupdate)
        return;
    saveCurDistance();
    if (chartView)
        chartView->setUserInteractionEnabled(false);
    processRefresh(true);
}

void LandscapeKLinePage::willResignActive(const Notification& note)
{
    if (isviewupdate)
        setMinuteViewUserInteractionEnabled(false);
    ViewBaseController::willResignActive(note);
}
