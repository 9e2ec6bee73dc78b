/*
 * Builds a form of two sections, the bound number with a hint and then one link row, and refreshes
 * the number whenever the screen appears. loadSelfView creates the label with a bare caption, and
 * viewWillAppear writes the real text over it, so the view has to be loaded first. Choosing the
 * link row puts the registration screen in this one's place.
 */
#include "Market/ViewController/BindPhoneOKController.h"

#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

#include <string>

namespace {

constexpr const char* kTitle = "绑定手机号码";
// Two rows of four; the base's handler still answers its first three cells.
const FunctionMenuItems kMenu{2, 4,
    {{"最新浏览", "menu_history.png"}, {"决策系统", "menu_JCXT.png"},
        {"5分钟涨幅", "menu_zdf5min.png"}, {"股指/期货", "menu_futures.png"},
        {"基金", "menu_found.png"}, {"外汇市场", "menu_foreignCharge.png"},
        {"港股行情", "menu_hkstock.png"}, {"债券", "menu_bound.png"}}};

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
    // Only the last row has no content, which makes it the one link row; linkSelected can
    // therefore ignore the path it is given.
    buildForm(kTitle,
        {{" 手机号码已绑定",
             {{"", phoneRow, 40},
                 {"",
                     hintRow({0, 15, 300, 45}, 45,
                         "提示: 亲爱的用户, 您的手机号码与用户名已\n        经成功绑定!"),
                     70}}},
            {"", {{"重新绑定手机号码", nullptr, 40}}}},
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = kMenu,
            .rightButton = ScreenChrome::RightButton::Search});
    // Follows buildForm because the button and label go into the form's table. Both are placed up
    // from the foot: a frame 460 high puts them at 460 - 38 - 73 = 349.
    addServiceTelephone({65, app.height - 38 - 73, 25, 25},
        {95, app.height - 38 - 73, app.width - 95, 30}, UIFont::boldSystem(14));
}

void BindPhoneOKController::viewWillAppear(bool animated)
{
    AccountFormScreen::viewWillAppear(animated);
    // The user's own number, as the account page shows it; it is never logged.
    labelPhone->setText("已绑定手机号      " +
        std::string(fixedTextView(DataEngine::Instance().account().reg_mobilephone)));
}

// The one link row: bind another number.
void BindPhoneOKController::linkSelected(NSIndexPath)
{
    replaceTopWith(ScreenId::Registration);
}
