#pragma once

#include "Market/ViewController/BroPageController.h"

// The home screen's front page: a web view alone (no bars, strip or spinner of its own), placed
// by the home screen on its first page. It shows the front page only: the user's other links
// open in the web page screen, commands do their work, and nothing else loads.
class BroPageHomeController : public BroPageController {
public:
    void loadSelfView() override;
    void viewWillAppear(bool animated) override { ViewBaseController::viewWillAppear(animated); }
    void viewWillDisappear(bool animated) override
    {
        ViewBaseController::viewWillDisappear(animated);
    }
    void removeSelfView() override { reset(); }
    BroPageKind kind() const override { return BroPageKind::HomeFront; }

    // The web view keeps its origin and takes the size.
    void resizeWebView(const Rect& frame);
    // Back to the front page's first page: a fresh web view that loads the front page.
    void showFrontPage();

protected:
    Rect resetFrame() const override { return rtFrame; }
};
