#include "Market/ViewController/BindPhoneOKController.h"

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

#include <string>

namespace {

constexpr const char* kTitle = "绑定手机号码";
constexpr double kToolbarHeight = 40;
constexpr double kHiddenDrop = 5;
constexpr double kMenuHeight = 120;
// Shown, the menu stands clear of the status bar, navigation bar, tool bar and a 27-point gap.
constexpr double kBarsAboveMenu = 20 + 44 + kToolbarHeight + 27;

}  // namespace

void BindPhoneOKController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto phoneRow = std::make_shared<UIView>(Rect{10, 0, 300, 45});
    phoneRow->setBackgroundColor(UIColor::clear());
    labelPhone = std::make_shared<UILabel>(Rect{0, 10, 300, 30});
    labelPhone->setBackgroundColor(UIColor::clear());
    labelPhone->setFont(UIFont::boldSystem(16));
    labelPhone->setText("手机号码");
    phoneRow->addSubview(labelPhone);
    buildForm(kTitle,
        {{" 手机号码已绑定",
             {{"", phoneRow, 40},
                 {"",
                     hintRow({0, 15, 300, 45}, 45,
                         "提示: 亲爱的用户, 您的手机号码与用户名已\n        经成功绑定!"),
                     70}}},
            {"", {{"重新绑定手机号码", nullptr, 40}}}});
    addServiceTelephone({65, app.height - 38 - 73, 25, 25},
        {95, app.height - 38 - 73, app.width - 95, 30}, UIFont::boldSystem(14));
    loadMenuItem();
}

// Two rows of four in the base menu's place; the base's handler still answers its first three
// cells.
void BindPhoneOKController::loadMenuItem()
{
    ViewBaseController::loadMenuItem();
    const Rect screen = UIScreen::mainScreen().bounds();
    const double hiddenY = screen.height - kToolbarHeight + kHiddenDrop;
    customMenuV->setFrame({0, hiddenY, screen.width, kMenuHeight});
    customMenuV->setRowNum(2);
    customMenuV->setColNum(4);
    customMenuV->setMenuItemsArray(
        {"最新浏览", "决策系统", "5分钟涨幅", "股指/期货", "基金", "外汇市场", "港股行情", "债券"});
    customMenuV->SetMenuItemsIcnArray(
        {"menu_history.png", "menu_JCXT.png", "menu_zdf5min.png", "menu_futures.png",
            "menu_found.png", "menu_foreignCharge.png", "menu_hkstock.png", "menu_bound.png"});
    customMenuV->setMenuShowPos({0, screen.height - kBarsAboveMenu - kMenuHeight - kHiddenDrop});
    customMenuV->setMenuHiddenPos({0, hiddenY});
    customMenuV->setNeedsDisplay();
}

void BindPhoneOKController::viewWillAppear(bool animated)
{
    AccountFormScreen::viewWillAppear(animated);
    // The user's own number, as the account page shows it; it is never logged.
    labelPhone->setText("已绑定手机号      " +
        std::string(fixedTextView(DataEngine::Instance().account.reg_mobilephone)));
}

// The one link row: bind another number.
void BindPhoneOKController::linkSelected(NSIndexPath)
{
    replaceTopWith(ScreenId::Registration);
}
