#pragma once

#include "Market/ViewController/BroPageController.h"

// An information page inside a chart screen, which places this view in its page scroller and
// gives it its frame: the web view alone, following every link in place.
class BroPageExController : public BroPageController {
public:
    BroPageExController();

    void loadSelfView() override;
    void viewWillAppear(bool animated) override { ViewBaseController::viewWillAppear(animated); }
    void viewWillDisappear(bool animated) override
    {
        ViewBaseController::viewWillDisappear(animated);
    }
    void removeSelfView() override { reset(); }
    BroPageKind kind() const override { return BroPageKind::Embedded; }

    // Stores the frame and moves the web view to it.
    void setCurFrame(const Rect& frame) override;

protected:
    Rect resetFrame() const override { return rtFrame; }
};
