#include "Market/ViewController/BroPageHomeController.h"

#include "UIKit/UIScreen.h"
#include "Web/UIWebView.h"

namespace {

// The web view's height is the application frame's less this until the home screen sizes it.
constexpr double kHomeChrome = 231;

}  // namespace

void BroPageHomeController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(Rect{0, 0, app.width, app.height});
    root->setBackgroundColor(UIColor::black());
    rtFrame = {app.x, 0, app.width, app.height - kHomeChrome};
    subWebView = makeWebView(rtFrame);
    root->addSubview(subWebView);
    setView(root);
    titleC->setTitleText(kTitle);
}

// A fresh web view takes the same frame, so the page keeps the room the home screen gave it.
void BroPageHomeController::resizeWebView(const Rect& frame)
{
    view();  // built on first use: the home screen sizes the page before showing it
    rtFrame = {subWebView->frame().x, subWebView->frame().y, frame.width, frame.height};
    subWebView->setFrame(rtFrame);
}

void BroPageHomeController::showFrontPage()
{
    reset();
    loadUrl(frontPageAddress());
}
