#pragma once

#include "Market/DataProvider/EngineAlert.h"
#include "UIKit/UIAlertViewDelegate.h"

#include <memory>
#include <vector>

class UIAlertView;

// Shows the engine's alerts as alert views over the key window and hands the tapped button back
// to the engine. The network tip is one box that each failure re-words; the other alerts stack.
class EngineAlertViews : public EngineAlertPresenter, public UIAlertViewDelegate {
public:
    void present(EngineAlert alert) override;
    void withdraw(EngineAlert::Kind kind) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;

private:
    struct Shown {
        std::shared_ptr<UIAlertView> view;
        EngineAlert::Kind kind;
        std::function<void()> closed;
    };
    void forgetDismissed();

    std::vector<Shown> shown_;
};
