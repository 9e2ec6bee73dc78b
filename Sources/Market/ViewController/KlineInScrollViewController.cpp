#include "Market/ViewController/KlineInScrollViewController.h"

#include "Market/View/KLineView.h"

KlineInScrollViewController::KlineInScrollViewController() = default;

KlineInScrollViewController::~KlineInScrollViewController()
{
    stopTimers();
}

void KlineInScrollViewController::loadSelfView() {}

void KlineInScrollViewController::processRefresh(bool) {}

void KlineInScrollViewController::reset() {}

int KlineInScrollViewController::getKlineCycle() const
{
    return klineView ? klineView->selcycle() : KLineChartView::Day;
}

void KlineInScrollViewController::setMinuteViewUserInteractionEnabled(bool) {}

KLineView* KlineInScrollViewController::klineChart() const
{
    return klineView.get();
}

void KlineInScrollViewController::stopTimers()
{
    if (stepTimer)
        stepTimer->invalidate();
}
