#pragma once

#include "Foundation/PlistValue.h"
#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIAlertViewDelegate.h"

#include <string>
#include <vector>

class Orv_IphoneAppDelegate;

// The backdrop of the welcome image and the receiver of the start-up answers: each answer
// raises the application's start-up step. It stays registered for the whole run, so it also
// ends a later return to the scheduling servers, shows the interface text asked for after the
// start-up, asks for the user level after each login and refreshes the stock-pool alerts.
class MainBGView : public ViewBase, public UIAlertViewDelegate {
public:
    static constexpr int kNoticeTag = 1;

    MainBGView(const Rect& frame, Orv_IphoneAppDelegate& owner);

    void responseServerList(int32_t kind) override;
    void responseUITextInfo(int32_t kind) override;
    void responseScrollWML(const void*) override;
    void responseProductCategroy(const void*) override;
    void responseIndex(const void*) override;
    void responseNewMobileLogin(const void*) override;
    void responseUpdate(const void* timer) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;

    // The interface text as [title, body]: the title of its card and the text of its first
    // paragraph, each without the character at either end (the quotation marks); a marker that
    // is missing leaves its part empty.
    static std::vector<std::string> parseWMLData(const std::string& text);
    // The names of the categories directly under "商品市场" in the pre-order category list:
    // its ClassID counts them, and each one's own ClassID counts the entries that follow it
    // before the next.
    static std::vector<std::string> marketNamesOf(const PlistValue::Dict& categories);

private:
    Orv_IphoneAppDelegate& owner_;
};
