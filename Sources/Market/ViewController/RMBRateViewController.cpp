/*
 * Puts the rate table, 20 points down, into a scroll view of the screen's size that becomes the
 * controller's view, while bView is set to the table.
 */
#include "Market/ViewController/RMBRateViewController.h"

#include "Market/CustomClasses/ScrollView.h"
#include "Market/View/RMBRateView.h"
#include "UIKit/UIScreen.h"

RMBRateViewController::RMBRateViewController()
{
    setTitle("人民币汇率");
}

void RMBRateViewController::loadView()
{
    scrollview = std::make_shared<ScrollView>(UIScreen::mainScreen().bounds());
    rmbrateview = std::make_shared<RMBRateView>(Rect{0, 20, RMBRateView::kWidth, 440}, this);
    bView = rmbrateview;
    scrollview->addView(rmbrateview);
    setView(scrollview);
}
