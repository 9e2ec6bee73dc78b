#include "Market/CustomClasses/UITabelList.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Market/ViewController/BindPhoneOKController.h"
#include "Protocol/MessageType.h"
#include "e2e/AccountScreens.h"
#include "quote-server/answers/RegistrationAnswers.h"
#include "support/EngineInternals.h"
#include "support/LogCapture.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using namespace screen_requests;

using namespace MessageType;
constexpr const char* kNumber = "13912345678";

class PhoneBinding : public AccountScreens {
protected:
    void SetUp() override
    {
        AccountScreens::SetUp();
        open(ScreenId::Registration);
        ASSERT_EQ(top(), registration.get());
    }
    // From the binding screen to the verification screen with the number registered.
    void registerNumber()
    {
        type(registration->phoneField(), kNumber);
        tap(registration->bindButton());
        exchangeWithServer();
        answerAlert();  // "操作成功,验证码已发出"
        ASSERT_EQ(top(), verification.get());
    }
    // The number alone is sent for registration, and the answer announces the code sent.
    void expectNumberSentAndCodeAnnounced()
    {
        const std::vector<QuoteRequest> sent = exchangeWithServer();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, kUserReg);
        EXPECT_EQ(sent[0].body, text(kNumber));
        EXPECT_EQ(alertMessages(), std::vector<std::string>{"操作成功,验证码已发出"});
    }
    std::vector<QuoteRequest> sendCode(const std::string& code)
    {
        type(verification->codeField(), code);
        tap(verification->verifyButton());
        return queued().empty() ? std::vector<QuoteRequest>{} : exchangeWithServer();
    }
    void tapLinkRow(int row)
    {
        UITableView& table = *verification->formTable();
        const Rect rect = table.convertRect(table.rectForRowAtIndexPath({1, row}), nullptr);
        headless.tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
        settle();
    }
};

TEST_F(PhoneBinding, OnlyElevenCharactersWithoutADiallingSignAreSentForACode)
{
    struct Case {
        std::string typed;
        std::string refusal;  // empty: sent
    };
    const Case cases[] = {
        {"", "\n手机号码不足11位"},
        {"1391234567", "\n手机号码不足11位"},
        {"139123456789", "\n输入格式不正确\n请输入11位数字手机号码"},
        {"+8613912345", "\n输入格式不正确\n请输入11位数字手机号码"},
        {"139*1234567", "\n输入格式不正确\n请输入11位数字手机号码"},
        {kNumber, ""},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        UIAlertView::dismissAllVisibleAlerts();
        registration->phoneField().setText("");
        headless.render();
        tap(registration->phoneField());
        headless.typeText(c.typed + "\n");  // letters and "+" come from a pasted or other keyboard
        settle();
        registration->phoneField().setText(c.typed);
        tap(registration->bindButton());
        if (!c.refusal.empty()) {
            EXPECT_EQ(alertMessages(), std::vector<std::string>{c.refusal});
            EXPECT_TRUE(queued().empty());
            continue;
        }
        expectNumberSentAndCodeAnnounced();
    }
    EXPECT_FALSE(log.contains(kNumber));
}

TEST_F(PhoneBinding, TheRightCodeBindsTheNumberStoresItAndLogsInAgainWithIt)
{
    setFixedText(EngineInternals::account(*e).reg_username, "alice");
    setFixedText(EngineInternals::account(*e).reg_userpws, "s3cret");
    ASSERT_NO_FATAL_FAILURE(registerNumber());
    saveScreenshotForReview("verify-code");
    LogCapture log;
    std::vector<QuoteRequest> sent = sendCode(std::to_string(kVerificationCode));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kValidReg);
    EXPECT_EQ(sent[0].body, body({le32(kVerificationCode), text(kNumber)}));
    sent = exchangeWithServer();  // the login the answer brought
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kLogin);
    EXPECT_EQ(sent[0].body,
        body({le32(e->account().vaild_userid), text(kNumber), text("alice"), text("s3cret")}));
    EXPECT_GT(e->account().vaild_userid, 0);
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"手机号码已成功绑定"});

    const PlistValue stored = UserSettingsFile::read().value_or(PlistValue());
    EXPECT_EQ(stored["userid"].intValue(), e->account().vaild_userid);
    EXPECT_EQ(stored["Phone"].stringValue(), kNumber);
    const std::string deviceId = stored["DeviceID"].stringValue();
    ASSERT_FALSE(deviceId.empty());
    EXPECT_EQ(deviceId.back(), 'A');
    EXPECT_FALSE(log.contains(kNumber));
    EXPECT_FALSE(log.contains("s3cret"));

    answerAlert();
    EXPECT_EQ(top(), screens[0].get());  // the settings hub is not on the stack: home
}

TEST_F(PhoneBinding, ARefusedCodeForgetsTheNumberAndOpensTheAccountTab)
{
    ASSERT_NO_FATAL_FAILURE(registerNumber());
    setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800000000");
    const std::vector<QuoteRequest> sent = sendCode("111111");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"验证码错误"});
    answerAlert();
    EXPECT_EQ(fixedTextView(e->account().reg_mobilephone), "");
    EXPECT_EQ(top(), screens[std::size_t(ScreenId::SystemSettings)].get());
    EXPECT_EQ(
        screens[std::size_t(ScreenId::SystemSettings)]->calls, std::vector<std::string>{"n:1"});
}

// The server judges the code: any text of one to six characters goes as its leading digits'
// value.
TEST_F(PhoneBinding, ACodeOfOneToSixCharactersIsSentAsItsLeadingDigits)
{
    ASSERT_NO_FATAL_FAILURE(registerNumber());
    const std::vector<QuoteRequest> sent = sendCode("12a456");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kValidReg);
    EXPECT_EQ(sent[0].body, body({le32(12), text(kNumber)}));
}

TEST_F(PhoneBinding, AnEmptyOrLongerCodeIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(registerNumber());
    for (const std::string code : {"", "1234567"}) {
        SCOPED_TRACE(code);
        UIAlertView::dismissAllVisibleAlerts();
        verification->codeField().setText("");
        EXPECT_TRUE(sendCode(code).empty());
        EXPECT_EQ(alertMessages(), std::vector<std::string>{"请输入6位验证码"});
    }
}

TEST_F(PhoneBinding, AskingAgainSendsTheNumberAndBindingAnotherStartsAfresh)
{
    ASSERT_NO_FATAL_FAILURE(registerNumber());
    tapLinkRow(VerifyCodeController::kAskAgainRow);
    ASSERT_NO_FATAL_FAILURE(expectNumberSentAndCodeAnnounced());
    answerAlert();
    EXPECT_EQ(top(), verification.get());

    tapLinkRow(VerifyCodeController::kBindAnotherRow);
    EXPECT_EQ(e->account().bindMobileNoTmp, "");
    EXPECT_EQ(top(), registration.get());
    EXPECT_EQ(registration->phoneField().text(), "");
}

// A registration answer brings its alert whichever screen is on top; a refusal's button forgets
// the number but closes no screen that is not one of the binding.
TEST_F(PhoneBinding, ARegistrationAnswerIsTakenUpWhicheverScreenIsOnTop)
{
    struct Case {
        const char* number;
        const char* message;
    };
    for (const Case& c : {Case{kNumber, "操作成功,验证码已发出"}, Case{"1234", "手机号码错误"}}) {
        SCOPED_TRACE(c.number);
        UIAlertView::dismissAllVisibleAlerts();
        reset();
        open(ScreenId::SystemSettings);
        const UIViewController* shown = top();
        ASSERT_EQ(shown, screens[std::size_t(ScreenId::SystemSettings)].get());
        setFixedText(EngineInternals::account(*e).reg_mobilephone, kNumber);
        e->requestUserReg(c.number);
        exchangeWithServer();
        EXPECT_EQ(alertMessages(), std::vector<std::string>{c.message});
    }
    answerAlert();
    EXPECT_EQ(fixedTextView(e->account().reg_mobilephone), "");
    EXPECT_EQ(top(), screens[std::size_t(ScreenId::SystemSettings)].get());
}

// The verification answer is acted on though the user left the screen before it came: the
// binding is announced and the new login goes out.
TEST_F(PhoneBinding, AVerificationAnswerIsActedOnAfterTheScreenWasLeft)
{
    ASSERT_NO_FATAL_FAILURE(registerNumber());
    type(verification->codeField(), std::to_string(kVerificationCode));
    tap(verification->verifyButton());
    ASSERT_EQ(queued().size(), 1u);
    host.nav->popToRootViewControllerAnimated(false);
    settle();
    ASSERT_NE(top(), verification.get());
    std::vector<QuoteRequest> sent = exchangeWithServer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kValidReg);
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"手机号码已成功绑定"});
    sent = exchangeWithServer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kLogin);
}

// The function menu's cells leave the binding screen for the home screen and go on to the
// recently viewed list, the decision system and the five-minute gainers of the whole market.
TEST_F(PhoneBinding, TheMenuLeadsFromHomeToTheMarketScreens)
{
    struct Case {
        int cell;
        ScreenId screen;
        std::vector<std::string> configuration;
    };
    const Case cases[] = {
        {0, ScreenId::RecentlyViewed, {"reset:1"}},
        {1, ScreenId::MarketCategoryMenus, {"view:1024"}},
        {2, ScreenId::QuoteList, {"list:0", "reset:1", "menu:1020"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        reset();
        open(ScreenId::Registration);
        ASSERT_NE(registration->functionMenu(), nullptr);
        registration->menuItemClick(registration->functionMenu().get(), c.cell);
        settle();
        EXPECT_EQ(opened(), int(c.screen));
        EXPECT_EQ(host.nav->viewControllers().size(), 2u);
        EXPECT_EQ(screens[slotIndex(c.screen)]->calls, c.configuration);
    }
}

TEST_F(PhoneBinding, AccountInformationShowsTheUserAndFourteenRights)
{
    reset();
    setFixedText(EngineInternals::account(*e).reg_username, "alice");
    setFixedText(EngineInternals::account(*e).reg_userpws, "s3cret");
    setFixedText(EngineInternals::account(*e).reg_mobilephone, kNumber);
    open(ScreenId::AccountInfo);
    UITabelList& list = accountInfo->list();
    ASSERT_EQ(list.numberOfSectionsInTableView(*list.table()), 1);  // no login answer: no rights

    e->requestUserL2Login(0, kNumber, "alice", "s3cret");
    e->requestUserLevel();
    exchangeWithServer();
    reset();
    open(ScreenId::AccountInfo);
    headless.render();
    saveScreenshotForReview("account-info");
    ASSERT_EQ(list.numberOfSectionsInTableView(*list.table()), 2);
    EXPECT_EQ(list.titleForHeaderInSection(*list.table(), 0), "用户信息");
    EXPECT_EQ(list.titleForHeaderInSection(*list.table(), 1), "用户权限");
    EXPECT_EQ(list.numberOfRowsInSection(*list.table(), 1), AccountInfoController::kShownRights);
    // Name, number, points and level; a right with its end date; one past its end; one not granted.
    const std::pair<NSIndexPath, std::string> rows[] = {
        {{0, 0}, "用户名:\nalice\n"},
        {{0, 1}, std::string("手机号:\n") + kNumber + "\n"},
        {{0, 2}, "用户积分:\n1280\n"},
        {{0, 3}, "用户等级:\n3\n"},
        {{1, 0}, "全球指数\n-- 有效\n"},
        {{1, 1}, "外汇市场\n2030/12/31 有效\n"},
        {{1, 2}, "港股市场\n无效\n"},
        {{1, 3}, "股市直播\n无效\n"},
        {{1, 13}, "主题投资\n无效\n"},
    };
    for (const auto& [path, texts] : rows) {
        SCOPED_TRACE(path.row);
        const std::shared_ptr<UITableViewCell> cell =
            list.cellForRowAtIndexPath(*list.table(), path);
        EXPECT_EQ(textsDrawnBy(*cell), texts);
    }
}

}  // namespace

namespace {

// The bound screen, pushed over the home screen as whatever shows it would.
class BoundPhone : public AccountScreens {
protected:
    void SetUp() override
    {
        AccountScreens::SetUp();
        setFixedText(EngineInternals::account(*e).reg_mobilephone, kNumber);
        bound = std::make_shared<BindPhoneOKController>();
        host.nav->pushViewController(bound, false);
        settle();
        headless.render();
    }
    std::shared_ptr<BindPhoneOKController> bound;
};

}  // namespace

// It shows the bound number under its section title and offers binding another, which leaves it
// for the binding screen; it asks the server for nothing.
TEST_F(BoundPhone, ShowsTheBoundNumberAndLeadsBackToBinding)
{
    saveScreenshotForReview("bound-phone");
    EXPECT_EQ(bound->title(), "绑定手机号码");
    EXPECT_EQ(bound->phoneLabel().text(), std::string("已绑定手机号      ") + kNumber);
    UITableView& table = *bound->formTable();
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(bound->titleForHeaderInSection(table, 0), " 手机号码已绑定");
    EXPECT_EQ(bound->heightForRowAtIndexPath(table, {0, 0}), 40);
    EXPECT_EQ(bound->heightForRowAtIndexPath(table, {0, 1}), 70);
    const std::string drawn = textsDrawnBy(*bound->view());
    for (const char* expected : {"重新绑定手机号码", "经成功绑定!", "客服电话: "})
        EXPECT_NE(drawn.find(expected), std::string::npos) << expected;
    ASSERT_NE(bound->functionMenu(), nullptr);
    // Two rows of four, answered by the screen base's handler: the second cell recommends.
    EXPECT_EQ(bound->functionMenu()->frame().height, 120);
    bound->menuItemClick(bound->functionMenu().get(), 1);
    settle();
    EXPECT_EQ(opened(), int(ScreenId::Recommend));
    host.nav->popViewControllerAnimated(false);
    settle();

    const Rect row = table.convertRect(table.rectForRowAtIndexPath({1, 0}), nullptr);
    headless.tap({row.x + row.width / 2, row.y + row.height / 2});
    settle();
    EXPECT_EQ(top(), registration.get());
    ASSERT_EQ(host.nav->viewControllers().size(), 2u);
    EXPECT_TRUE(queued().empty());
}

// Shown again after the number changed, it shows the new one.
TEST_F(BoundPhone, TheNumberIsReadEachTimeTheScreenAppears)
{
    setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800000000");
    bound->viewWillAppear(false);
    EXPECT_EQ(bound->phoneLabel().text(), "已绑定手机号      13800000000");
}
