/*
 * Builds the overview text page: a scroller with the text view inside, both sized from one stored
 * frame. That frame starts as the room below the navigation bar and is read only when the view is
 * built.
 */
#include "Market/ViewController/OpenFundDetailViewController.h"

#include "Market/CustomClasses/ScrollView.h"
#include "Market/View/OpenFundDetailView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"

namespace {

constexpr const char* kTitle = "基金概述";
constexpr double kNavigationBarHeight = 44;

}  // namespace

OpenFundDetailViewController::OpenFundDetailViewController()
{
    const Rect application = UIScreen::mainScreen().applicationFrame();
    // An owner that wants another size must call setCurFrame before the view is first asked for; a
    // later call changes the stored frame but not the views already made.
    rtFrame = {0, 0, application.width, application.height - kNavigationBarHeight};
}

void OpenFundDetailViewController::loadSelfView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    scrollview = std::make_shared<ScrollView>(rtFrame);
    detailview = std::make_shared<OpenFundDetailView>(rtFrame, this);
    scrollview->addView(detailview);
    root->addSubview(scrollview);
    setView(root);
    setTitle(kTitle);
    titleC->setTitleText(kTitle);
    showNavRightBtn();
}

void OpenFundDetailViewController::showSelfView()
{
    if (UINavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, false);
}

void OpenFundDetailViewController::reset()
{
    // The scroller exists only once loadSelfView has run, so an earlier reset does nothing.
    if (scrollview)
        scrollview->setContentOffset({0, 0});
}
