#include "Market/ViewController/LandscapeMinutePage.h"

#include "Market/View/MinuteChartBase.h"
#include "Market/ViewController/LandscapePair.h"
#include "UIKit/UIScreen.h"

void LandscapeMinutePage::loadSelfView()
{
    const Size screen = landscapeScreenSize();
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    setView(root);
    setTitle("分时");
    chartView = makeChart({0, 0, screen.width - kChartRightGap, screen.height - kChartBottomGap});
    root->addSubview(chartView);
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
    chartView->hideCursor();
    chartView->setUserInteractionEnabled(enabled);
}

void LandscapeMinutePage::didBecomeActive(const Notification&)
{
    if (!isviewupdate)
        return;
    saveCurDistance();
    processRefresh(true);
}

void LandscapeMinutePage::willResignActive(const Notification& note)
{
    if (isviewupdate)
        setMinuteViewUserInteractionEnabled(false);
    ViewBaseController::willResignActive(note);
}
