#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>
#include <vector>

class UIButton;

// The trade function grid (screen 28): one icon button per trade function, three to a row, as
// the bundle's WTIconBtn.plist lists them ("ICONBTN" image names, "BTNTAG" function ids); a tap
// opens the function's trade screen, "退出" goes back to the home screen.
class SecuritiesTraderListController : public ViewBaseController {
public:
    static constexpr const char* kIconFile = "WTIconBtn.plist";

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The grid is the trade place already: its tool bar's "交易" does nothing.
    void doChangeBussinessView() override {}

    const std::vector<std::shared_ptr<UIButton>>& iconButtons() const { return iconButtons_; }
    const std::shared_ptr<UIToolbar>& marketToolbar() const { return toolbar2; }

private:
    void setIconView();
    void wtIconAction(UIControl& sender);
    void switchView(int tag);

    std::vector<std::shared_ptr<UIButton>> iconButtons_;
};
