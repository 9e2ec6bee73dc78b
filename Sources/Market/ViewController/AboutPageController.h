#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIActionSheet.h"

#include <memory>

class UIScrollView;

// The "关于" page: the edition and version, a welcome paragraph naming the download and home
// pages (a tap on either offers to open it), the customer-service and cooperation telephone
// numbers (a tap places the call) and the company's address and rights notice, all from the
// build's configuration. No screen opens it.
class AboutPageController : public ViewBaseController, public UIActionSheetDelegate {
public:
    enum ButtonTag : int {
        kServiceCall = 1,
        kCooperationCall = 2,
        kDownloadPage = 3,
        kHomePage = 4
    };

    void loadSelfView() override;
    void btnAction(UIControl& sender) override;
    void actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, int buttonIndex) override;

    UIScrollView& page() const { return *scroll_; }
    UIView* buttonWithTag(int tag) const;

private:
    void offerPage(const char* address, const char* buttonTitle, int sheetTag);

    std::shared_ptr<UIScrollView> scroll_;
    std::shared_ptr<UIActionSheet> sheet_;
};
