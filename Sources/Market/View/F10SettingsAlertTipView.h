#pragma once

#include "UIKit/UIAlertViewDelegate.h"

#include <memory>
#include <string>

class UIAlertView;
class UIButton;
class UISwitch;

// The question asked before a security's F10 page opens: the traditional page or the chart
// page, with a switch that keeps the question on. With the switch turned off the answer
// becomes the stored F10 style and the question is not asked again; the close button answers
// nothing. The chosen page opens on the web page screen titled "F10".
class F10SettingsAlertTipView : public UIAlertViewDelegate {
public:
    F10SettingsAlertTipView();
    ~F10SettingsAlertTipView() override;

    // The traditional page (first button) and the chart page (second button).
    void setUrl1(std::string address) { mStrUrl1 = std::move(address); }
    void setUrl2(std::string address) { mStrUrl2 = std::move(address); }
    // The texts of the next alert, and whether it carries the switch and the close button.
    void setAlertTipTitle(std::string title) { mStrInfoTitle = std::move(title); }
    void setAlertTipDetail(std::string detail) { mStrInfoDetail = std::move(detail); }
    void setBtn1Title(std::string title) { mStrBtn1Title = std::move(title); }
    void setBtn2Title(std::string title) { mStrBtn2Title = std::move(title); }
    void setShowSwitchStatus(bool show) { isShowSwitch = show; }
    // Replaces any alert shown before.
    void showAlertTip();

    void willPresentAlertView(UIAlertView& alert) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex) override;

    // For whoever drives the question by touch.
    UISwitch& tipSwitch() const { return *mTipSwitch; }
    UIButton& closeButton() const { return *closeBtn; }
    UIAlertView* alert() const { return mAlertTip.get(); }

private:
    void closeAction();

    std::shared_ptr<UISwitch> mTipSwitch;
    std::shared_ptr<UIButton> closeBtn;
    std::shared_ptr<UIAlertView> mAlertTip;
    std::string mStrInfoTitle;
    std::string mStrInfoDetail;
    std::string mStrBtn1Title;
    std::string mStrBtn2Title;
    std::string mStrUrl1;
    std::string mStrUrl2;
    bool isShowSwitch = true;
};
