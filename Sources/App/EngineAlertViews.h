#pragma once

#include "Market/DataProvider/EngineAlert.h"
#include "UIKit/UIAlertViewDelegate.h"

#include <deque>
#include <memory>

class UIAlertView;

// Shows the engine's alerts as alert views over the key window and hands the tapped button back
// to the engine. One alert is on screen at a time; the others wait their turn in order. The
// network tip is one box that each failure re-words, on screen or waiting.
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
    // The shown alert gone by other hands leaves room for the next.
    void showNextWhenFree();

    std::unique_ptr<Shown> shown_;
    std::deque<EngineAlert> waiting_;
};
