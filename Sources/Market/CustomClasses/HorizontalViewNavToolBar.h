#pragma once

#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <string>

// What the landscape bar's owner hears: the back/switch control (segment 0 back, 1 switch
// page) and the page buttons (tag 1 previous security, tag 2 next).
class HViewNavToolBarOperation : public UIDelegate {
public:
    virtual void HViewNavToolBarSwitchAction(UISegmentedControl& control) = 0;
    virtual void HViewNavToolBarPageAction(UIButton& button) = 0;
};

// The strip across the top of the landscape chart pages: back/switch control, last price with
// change and change percent, previous button, name over code, next button, a spinner that turns
// while a request is out, a clock and the search control. The owning screen writes every text;
// the bar only shows them and reports presses.
class HorizontalViewNavToolBar : public ViewBase {
public:
    static constexpr int kPreviousPageTag = 1;
    static constexpr int kNextPageTag = 2;
    // The clock is rewritten this often, so it may lag the wall clock by as much.
    static constexpr double kClockInterval = 30;

    HorizontalViewNavToolBar(const Rect& frame, ViewBaseController* controller);
    ~HorizontalViewNavToolBar() override;

    void attach(HViewNavToolBarOperation* operation) { operation_.set(operation); }

    void setNavTitle(const std::string& title, const std::string& code);
    void setPriceString(const std::string& text, const UIColor& color);
    void setZDFString(const std::string& text, const UIColor& color);
    void setZFString(const std::string& text, const UIColor& color);
    // The switch segment names the page it leads to: "K线" from the minute page, "分时" back.
    void setSwitchBtnTitle(const std::string& title);
    // Empties price, change and change percent; name, code and clock stay.
    void clearViewData() override;
    void setActivityViewHidden(bool hidden);

    const UILabel& titleLabel() const { return *lTitle_; }
    const UILabel& codeLabel() const { return *lCode_; }
    const UILabel& priceLabel() const { return *lPrice_; }
    const UILabel& changeLabel() const { return *lZdf_; }
    const UILabel& changePercentLabel() const { return *lZf_; }
    const UILabel& timeLabel() const { return *lTime_; }
    const UIActivityIndicatorView& activityView() const { return *activityView_; }
    const UISegmentedControl& switchControl() const { return *segCtrl_; }

private:
    void configToolBar(const Rect& frame);
    void addPageButton(const Rect& frame, const char* imageName, int tag);
    void addSearchControl(const Rect& frame);
    void segmentAction(UIControl& control);
    void pageBtnAction(UIControl& button);
    void localRequsetCallBack();
    void localResponseCallback();
    void handleTimer();

    std::shared_ptr<UILabel> lTitle_;
    std::shared_ptr<UILabel> lCode_;
    std::shared_ptr<UILabel> lPrice_;
    std::shared_ptr<UILabel> lZdf_;
    std::shared_ptr<UILabel> lZf_;
    std::shared_ptr<UILabel> lTime_;
    std::shared_ptr<UIActivityIndicatorView> activityView_;
    std::shared_ptr<UISegmentedControl> segCtrl_;
    TimerRef timer_;
    WeakDelegate<HViewNavToolBarOperation> operation_;
};
