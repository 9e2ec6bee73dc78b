#pragma once

#include "Market/CustomClasses/KlineViewOperation.h"
#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIAlertViewDelegate.h"

#include <memory>

class UIAlertView;

// The base of the chart views. Besides what every drawn view has, it carries the charts' cursor
// delegate and the real-time commentary pop-up: while its screen is shown it asks for the newest
// commentary item of the Shanghai index on every tick of the sixth refresh timer, shows an item
// no chart has shown yet in an alert, and opens the commentary list on "更多".
class GraphicViewBase : public ViewBase, public UIAlertViewDelegate {
public:
    GraphicViewBase(const Rect& frame, ViewBaseController* controller);
    ~GraphicViewBase() override;

    void attach(KlineViewOperation* operation) { operation_.set(operation); }
    KlineViewOperation* operation() const { return operation_.get(); }

    // The timed commentary request; a chart that shows no commentary overrides it with nothing.
    void responseUpdate(const void* tick) override;
    void responseStockRelInfo(const void* record) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;

    // The commentary alert now or last shown, null until the first.
    const std::shared_ptr<UIAlertView>& commentaryAlert() const { return popRealInfoAlert_; }

private:
    bool isShownWithCommentary() const;
    void openCommentaryList();

    std::shared_ptr<UIAlertView> popRealInfoAlert_;
    WeakDelegate<KlineViewOperation> operation_;
};
