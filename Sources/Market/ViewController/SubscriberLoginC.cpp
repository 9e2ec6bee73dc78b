/*
 * Runs the login form: it checks the typed account, sends it to the engine and holds the user
 * behind a waiting alert until an answer or a timeout. Both ends close that alert, and its
 * dismissal, not the answer itself, leaves the form when the engine reports a login. Refusals
 * appear in a second alert, resultAlert_, so every alert callback first compares the alert it
 * receives with the one it serves. The fields and switches are filled from the settings at each
 * appearance, and the switches are stored again when the screen goes.
 */
#include "Market/ViewController/SubscriberLoginC.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/Log.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/WaitingAlertSpinner.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StoredLists/LoginSwitches.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Market/ViewController/AccountInput.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITextField.h"
#include "Util/Util.h"
#include "Market/DataProvider/StartupState.h"

#include <array>

namespace {

// Indexed by the login result; any other result is a login error.
constexpr std::array<const char*, 11> kLoginInfo = {
    "登录成功",
    "手机号码不存在",
    "密码或者id错误",
    "用户没有此权限",
    "帐户异常",
    "其它错误原因",
    "用户名或密码错误",
    "用户登录成功但手机号码不存在",
    "帐户已经过期",
    "帐户已经过期,但手机号码已通过认证",
    "登录成功,但用户没有购买权限,请购买我们的产品",
};
// Stands for results outside the table, such as -1 or 11.
constexpr const char* kLoginError = "用户登录出错";
// This refusal raises no notice on this screen.
constexpr int32_t kNoSuchMobile = 1;
// Handled apart from the other refusals, because whether it is told depends on which account
// details the engine holds.
constexpr int32_t kWrongAccount = 6;
constexpr const char* kTitle = "用户登录";
constexpr const char* kRegistrationPath = "/market/register/from/7001";
constexpr Rect kFieldFrame{100, 2, 160, 30};
// Leaves the switches' size out: UISwitch has a fixed size and ignores the zero width and height
// given with this origin.
constexpr Point kSwitchOrigin{200, 5};
// The blank lines leave the spinner its room under the text.
constexpr const char* kWaitingMessage = "正在登录, 请稍后...\n\n";

// Both fields can share one frame because each lies in a row view of its own; the 100 points on
// the left are kept for the row's label.
std::shared_ptr<UITextField> makeField(const std::string& placeholder, bool secure)
{
    auto field = std::make_shared<UITextField>(kFieldFrame);
    field->setPlaceholder(placeholder);
    field->setKeyboardType(UIKeyboardType::Default);
    field->setClearButtonMode(UITextFieldViewMode::Always);
    field->setBorderStyle(UITextBorderStyle::None);
    field->setBackgroundColor(UIColor::clear());
    field->setTextColor(UIColor{1.0f / 3, 1.0f / 3, 1.0f / 3, 1});
    field->setFont(StandardFonts::GetSysFont2(16));
    field->setSecureTextEntry(secure);
    return field;
}

// Only x differs between the buttons: at 55 and 200 with a width of 70 they cover 55 to 125 and
// 200 to 270, side by side in one row.
std::shared_ptr<UIButton> makeFormButton(const std::string& title, double x)
{
    auto button = UIButton::buttonWithType(UIButtonType::RoundedRect);
    button->setFrame({x, 7, 70, 28});
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::black(), UIControlStateNormal);
    button->titleLabel().setFont(UIFont::boldSystem(15));
    return button;
}

// A row content view that only places the control inside the cell.
std::shared_ptr<UIView> holder(
    double width, double height, const std::vector<std::shared_ptr<UIView>>& parts)
{
    auto view = std::make_shared<UIView>(Rect{0, 0, width, height});
    view->setBackgroundColor(UIColor::clear());
    for (const auto& part : parts)
        view->addSubview(part);
    return view;
}

}  // namespace

SubscriberLoginC::SubscriberLoginC() = default;

std::string SubscriberLoginC::resultText(int32_t result)
{
    // Results 0 to 10 pick their text. The sign is tested first, so the cast to an unsigned index
    // sees no negative value.
    return result >= 0 && std::size_t(result) < kLoginInfo.size() ? kLoginInfo[std::size_t(result)]
                                                                  : kLoginError;
}

void SubscriberLoginC::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    // The controls are made before buildForm, as the rows take them in as their content.
    userNameT = makeField("请输入用户名", false);
    pwT = makeField("请输入密码", true);
    userNameT->setDelegate(this);
    pwT->setDelegate(this);
    saveUserData = std::make_shared<UISwitch>(Rect{kSwitchOrigin.x, kSwitchOrigin.y, 0, 0});
    // A starting value only; viewWillAppear sets both switches from the settings.
    saveUserData->setOn(true);
    autoLogin = std::make_shared<UISwitch>(Rect{kSwitchOrigin.x, kSwitchOrigin.y, 0, 0});
    loginBtn = makeFormButton("登录", 55);
    loginBtn->addAction(this, &SubscriberLoginC::login, UIControlEventTouchUpInside);
    backBtn_ = makeFormButton("取消", 200);
    backBtn_->addAction(this, &SubscriberLoginC::back, UIControlEventTouchUpInside);

    const double width = app.width - 20;
    // The button row asks for 45 points instead of the usual 35 to hold the 28-point buttons with
    // space around them. The registration row has no control of its own, hence the null view.
    buildForm(kTitle,
        {
            {"", {{"用户名", holder(width, 35, {userNameT})}, {"密码", holder(width, 35, {pwT})}}},
            {"",
                {{"自动登录", holder(width, 35, {autoLogin})},
                    {"记住用户名与密码", holder(width, 35, {saveUserData})},
                    {" ", holder(width, 45, {loginBtn, backBtn_}), 45}}},
            {"", {{"注册", nullptr}}},
        },
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});
    setTitle("登录");
    // Needs the table that buildForm creates, so it cannot come earlier.
    addDescription(app.width, app.height);
    // Measured up from the bottom: with a frame 460 points high the first rectangle starts at 352
    // and the second at 349.
    addServiceTelephone({65, app.height - 38 - 70, 25, 25},
        {95, app.height - 38 - 73, app.width - 95, 30}, UIFont::system(13));
}

// The dotted dividers with the logo between them, and the few lines about the client.
void SubscriberLoginC::addDescription(double width, double height)
{
    // The parts below are subviews of the table, so they scroll with the rows. Their positions are
    // fixed numbers that do not follow the form, so a row added or made higher means moving them
    // too.
    const std::shared_ptr<UIImage> line = UIImage::imageNamed("pointLine.png");
    for (const Rect& frame : {Rect{-10, 285, 155, 2}, Rect{173, 285, 155, 3}}) {
        auto divider = std::make_shared<UIImageView>(line->stretchableImage(0, 2));
        divider->setFrame(frame);
        formTable()->addSubview(divider);
    }
    auto logo = std::make_shared<UIImageView>(UIImage::imageNamed("iphone-logo.png"));
    // Fits the gap between the dividers: the first ends at -10 + 155 = 145, the logo covers 150 to
    // 172, and the second begins at 173.
    logo->setFrame({150, 275, 22, 22});
    logo->setBackgroundColor(UIColor::clear());
    formTable()->addSubview(logo);

    auto description = std::make_shared<UILabel>(Rect{5, 270, width - 5, height - 315 - 38});
    description->setFont(UIFont::system(13));
    description->setBackgroundColor(UIColor::clear());
    description->setLineBreakMode(LineBreakMode::WordWrap);
    description->setNumberOfLines(4);
    // The leading spaces indent the first line of the paragraph; the client's name comes from the
    // startup data held when the form is built.
    description->setText("       " + DataEngine::Instance().startup().strStartUpTitle +
        ", 专门为在移动状态中不能及时了解行情的证券用户开发, "
        "用户只要手机开通GPRS功能即可方便的查询自己所关注得股票行情.");
    formTable()->addSubview(description);
}

void SubscriberLoginC::linkSelected(NSIndexPath)
{
    WebPages::showWebPage(
        WebPages::webAddress(WebPages::WebHost::Community, kRegistrationPath), "注册");
}

void SubscriberLoginC::login(UIControl&)
{
    endEditing();
    const std::string name = userNameT->text();
    const std::string password = pwT->text();
    // A refusal text means the input never reaches the engine. The notice has no delegate, so
    // closing it leaves the account in memory untouched.
    if (const std::optional<std::string> refusal = AccountInput::loginRefusal(name, password)) {
        resultAlert_ = showNotice("提示", *refusal, "确定", nullptr);
        return;
    }
    DataEngine& e = DataEngine::Instance();
    // The engine's waiting state, the alert and the timer are all in place before the request goes
    // out, so that an answer always finds an alert to close.
    e.awaitLogin();
    setAlertLoginWaiting(kWaitingMessage);
    // The user id and mobile number come from the account already held; only the name and password
    // are what was typed.
    e.requestUserL2Login(
        e.account().vaild_userid, fixedTextView(e.account().reg_mobilephone), name, password);
}

void SubscriberLoginC::back(UIControl&)
{
    if (ScreenNavigator* navigator = ScreenNavigator::current())
        navigator->popView(true);
}

void SubscriberLoginC::setAlertLoginWaiting(const std::string& message)
{
    // Stored before it is shown, because willPresentAlertView recognises the alert by this
    // pointer. A second attempt replaces both alert and timer, which makes the first attempt's
    // timer a stranger to alertLoginTimeOut.
    loginWaiting = std::make_shared<UIAlertView>("", message, this, "");
    loginWaiting->show();
    // Bound to the screen's lifetime, since the callback captures this.
    timerOut = RunLoop::main().scheduleTimer(
        kLoginTimeOut, false, [this](Timer& timer) { alertLoginTimeOut(timer); }, lifetime());
}

void SubscriberLoginC::willPresentAlertView(UIAlertView& alert)
{
    // The result notices have this screen as delegate too and must not get a spinner.
    if (&alert != loginWaiting.get())
        return;
    // The spinner of an earlier attempt may still hang in its old alert.
    if (activityView)
        activityView->removeFromSuperview();
    activityView = addWaitingAlertSpinner(alert);
}

// Only the timer of the login still waiting counts; the engine then drops the late answer.
void SubscriberLoginC::alertLoginTimeOut(const Timer& timer)
{
    // An answer does not cancel the timer, so it may still fire after a finished login; the alert
    // is no longer visible then and nothing happens.
    if (!loginWaiting || !loginWaiting->isVisible() || &timer != timerOut.get())
        return;
    DataEngine::Instance().giveUpLogin();
    if (activityView) {
        activityView->stopAnimating();
        activityView->removeFromSuperview();
    }
    // The waiting alert itself turns into the timeout notice and closes after a short delay, so no
    // second alert is stacked on it.
    loginWaiting->setMessage("登录超时, 请检查网络状态");
    RunLoop::main().postDelayed(kTimeOutNoticeSeconds, lifetime(), [this] { alertLoginClose(); });
}

void SubscriberLoginC::alertLoginClose()
{
    // Reached from an answer and from the delayed timeout, so the alert may already be gone; the
    // second call then does nothing.
    if (!loginWaiting || !loginWaiting->isVisible())
        return;
    if (activityView && activityView->superview() != nullptr)
        activityView->removeFromSuperview();
    // Leads to alertViewDidDismissWithButtonIndex, where a successful login leaves the form; the
    // index passed is ignored there.
    loginWaiting->dismissWithClickedButtonIndex(0, true);
}

void SubscriberLoginC::alertViewDidDismissWithButtonIndex(UIAlertView& alert, int)
{
    if (&alert != loginWaiting.get())
        return;
    const std::shared_ptr<UserPower>& power = DataEngine::Instance().account().userpower;
    // Reached after an answer and after a timeout alike. The power record may be null, and any
    // islogin other than 1 keeps the user on the form.
    if (power && power->islogin == 1) {
        if (ScreenNavigator* navigator = ScreenNavigator::current())
            navigator->popToRootView();
    }
}

void SubscriberLoginC::responseNewMobileLogin(const void*)
{
    if (!isviewupdate)
        return;
    // Closed before the result is examined, so the wait ends whatever came, even without a power
    // record, and a notice does not open on top of it.
    alertLoginClose();
    DataEngine& e = DataEngine::Instance();
    if (!e.account().userpower)
        return;
    const int32_t result = e.account().userpower->login_result;
    const std::string message = resultText(result);
    // Judged by the account the engine holds, not by the text fields, and read before
    // forgetAccount clears it.
    const bool accountTyped = !fixedTextView(e.account().reg_username).empty() &&
        !fixedTextView(e.account().reg_userpws).empty();
    if (result == kWrongAccount) {
        // Result 6 is told only when a name and password are held without a mobile number; with a
        // number held it ends silently. The account is dropped at once here, so this notice has
        // its own tag and its button clears nothing further.
        if (accountTyped && fixedTextView(e.account().reg_mobilephone).empty()) {
            hylog("非购买用户登录");
            DataEngine::Instance().forgetAccount();
            resultAlert_ = showNotice("提示", message, "确定", this, kWrongAccountTag);
        }
        return;
    }
    // With islogin 0, result 2 shows "密码或者id错误" while result 1 shows nothing. A successful login
    // needs no notice, as the closing alert already leads away.
    if (e.account().userpower->islogin == 0 && result != kNoSuchMobile)
        resultAlert_ = showNotice("提示", message, "确定", this, kRefusedTag);
}

// After a refusal the engine holds no account until the next login; user.plist keeps its own.
void SubscriberLoginC::alertViewClickedButtonAtIndex(UIAlertView& alert, int)
{
    // The tag selects the kind of notice and the pointer makes sure it is the latest one; the
    // waiting alert and the wrong-account notice fall through here.
    if (alert.tag() != kRefusedTag || &alert != resultAlert_.get())
        return;
    DataEngine::Instance().forgetAccount();
    hylog("After login Error: the account held in memory is cleared");
}

void SubscriberLoginC::viewWillAppear(bool animated)
{
    AccountFormScreen::viewWillAppear(animated);
    const DataEngine& e = DataEngine::Instance();
    // Without the setting both fields are emptied at each appearance, so text typed earlier does
    // not survive a return to the form.
    if (e.settings().bSaveUserName) {
        saveUserData->setOn(true);
        fillFromStoredAccount();
    } else {
        userNameT->setText("");
        pwT->setText("");
        saveUserData->setOn(false);
    }
    autoLogin->setOn(e.settings().bAutoLogin != 0);
}

// A stored value fills its field; a missing one leaves what the field held.
void SubscriberLoginC::fillFromStoredAccount()
{
    const std::optional<PlistValue> settings = UserSettingsFile::read();
    // No readable settings means no stored account, so both fields are cleared rather than left as
    // they were.
    if (!settings) {
        userNameT->setText("");
        pwT->setText("");
        return;
    }
    const std::string name = (*settings)["Name"].stringValue();
    if (!name.empty())
        userNameT->setText(name);
    const std::optional<StoredPassword> password = UserSettingsFile::storedPassword(*settings);
    if (password && !password->text.empty())
        pwT->setText(password->text);
}

// The switches are kept whatever the fields held; a missing settings file is not created.
void SubscriberLoginC::viewWillDisappear(bool animated)
{
    // Runs on every way out, cancelling included, so a switch moved without logging in is kept as
    // well.
    DataEngine::Instance().keepLoginSwitches(
        {.saveUserName = saveUserData->isOn(), .autoLogin = autoLogin->isOn()});
    endEditing();
    AccountFormScreen::viewWillDisappear(animated);
}
