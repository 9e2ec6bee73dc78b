/*
 * Fills a grouped list with label and value rows taken from the engine's account record.
 * loadSelfView creates the list and fills it for the first time; viewWillAppear empties and
 * refills it, so a change of account made meanwhile shows and rows do not pile up. Both loadData
 * and viewWillAppear use rightTV without a check, so the list has to exist before either runs.
 */
#include "Market/ViewController/AccountInfoController.h"

#include "Market/CustomClasses/UITabelList.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/UserPower.h"
#include "UIKit/UIScreen.h"

namespace {

constexpr const char* kUserGroup = "用户信息";
constexpr const char* kRightsGroup = "用户权限";

}  // namespace

AccountInfoController::AccountInfoController() = default;

void AccountInfoController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    setTitle("帐户信息");
    titleC->setTitleText("账户信息");
    auto root = std::make_shared<UIView>(app);
    rightTV = std::make_shared<UITabelList>("帐户信息");
    rightTV->setUITableViewFrame({0, 0, app.width, app.height});
    root->addSubview(rightTV->view());
    setView(root);
    loadData();
    showNavRightBtn();
}

void AccountInfoController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    loadData();
    rightTV->setOffset({0, 0}, false);
}

// Points and level belong to a bound number; the rights come from the last login answer.
void AccountInfoController::loadData()
{
    const DataEngine& engine = DataEngine::Instance();
    rightTV->removeallitem();
    // An empty number field means that nothing is bound. The points and level rows then stay in
    // the list with a blank value, so a 0 on the screen is a real 0.
    const bool bound = !fixedTextView(engine.account().reg_mobilephone).empty();
    rightTV->addTableItem2(std::string("用户名:"),
        std::string(fixedTextView(engine.account().reg_username)), kUserGroup);
    rightTV->addTableItem2(std::string("手机号:"),
        std::string(fixedTextView(engine.account().reg_mobilephone)), kUserGroup);
    rightTV->addTableItem2(std::string("用户积分:"),
        bound ? std::to_string(engine.account().userscores) : "", kUserGroup);
    rightTV->addTableItem2(std::string("用户等级:"),
        bound ? std::to_string(engine.account().userlevel) : "", kUserGroup);
    // Without a rights object the second group gets no rows, while the user rows above still
    // appear.
    if (const std::shared_ptr<UserPower>& power = engine.account().userpower) {
        for (int right = 0; right < kShownRights; ++right) {
            const std::string name = power->getPowerString(right);
            const std::string validity = power->getPowerValidString(right);
            // A valid right shows its end date, a space and the state text; any other shows the
            // state text alone.
            const std::string detail = power->isPowerValid(right)
                ? power->getPowerEndDataString(right) + " " + validity
                : validity;
            rightTV->addTableItem2(name, detail, kRightsGroup);
        }
    }
    rightTV->flush();
}
