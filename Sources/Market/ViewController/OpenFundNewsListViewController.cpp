/*
 * Builds the fund's news list and empties it when the screen is left. The scroller is itself the
 * screen's view, with no root view around it, and the list inside is also set as bView.
 */
#include "Market/ViewController/OpenFundNewsListViewController.h"

#include "Market/CustomClasses/ScrollView.h"
#include "Market/View/OpenFundNewsListView.h"
#include "UIKit/UIScreen.h"

namespace {

constexpr const char* kTitle = "新闻列表";
// The status and navigation bars and the tool bar's room.
constexpr double kChrome = 88;

}  // namespace

void OpenFundNewsListViewController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const Rect frame{0, 0, screen.width, screen.height - kChrome};
    auto scroller = std::make_shared<ScrollView>(frame);
    newlistview = std::make_shared<OpenFundNewsListView>(frame, this);
    scroller->addView(newlistview);
    bView = newlistview;
    setView(scroller);
    setTitle(kTitle);
    titleC->setTitleText(kTitle);
    showNavRightBtn();
}

void OpenFundNewsListViewController::removeSelfView()
{
    // The list is made by loadSelfView, so leaving before that has nothing to clear.
    if (newlistview)
        newlistview->clearViewData();
}
