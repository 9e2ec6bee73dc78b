/*
 * Builds the fund text page in loadView itself: a scroller under a plain root view, with the text
 * view inside it and also set as bView.
 */
#include "Market/ViewController/OpenFundNewsContentViewController.h"

#include "Market/CustomClasses/ScrollView.h"
#include "Market/View/OpenFundNewsContentView.h"
#include "UIKit/UIScreen.h"

namespace {

constexpr const char* kTitle = "正文";
// The status and navigation bars and the tool bar's room.
constexpr double kChrome = 88;

}  // namespace

void OpenFundNewsContentViewController::loadView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    auto root = std::make_shared<UIView>(screen);
    // On a screen 480 high, 480 - 88 = 392 are left for the scroller and the text alike.
    const Rect frame{0, 0, screen.width, screen.height - kChrome};
    scrollview = std::make_shared<ScrollView>(frame);
    detailview = std::make_shared<OpenFundNewsContentView>(frame, this);
    scrollview->addView(detailview);
    bView = detailview;
    root->addSubview(scrollview);
    setView(root);
    setTitle(kTitle);
}
