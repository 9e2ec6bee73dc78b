/*
 * Builds a page that is a web view alone, in a frame set from outside, and leaves loading and
 * links to the base class.
 */
#include "Market/ViewController/BroPageExController.h"

#include "UIKit/UIScreen.h"
#include "Web/UIWebView.h"

BroPageExController::BroPageExController()
{
    rtFrame = {0, 0, 0, UIScreen::mainScreen().applicationFrame().height};
}

void BroPageExController::loadSelfView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame());
    root->setBackgroundColor(UIColor::black());
    subWebView = makeWebView(rtFrame);
    root->addSubview(subWebView);
    setView(root);
}

void BroPageExController::setCurFrame(const Rect& frame)
{
    // Stored even without a web view, since loadSelfView builds it from this frame.
    rtFrame = frame;
    if (subWebView)
        subWebView->setFrame(frame);
}
