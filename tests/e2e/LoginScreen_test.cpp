/*
 * Plays logins against the test's quote server and checks the alerts, the screen on top and the
 * account the engine keeps. A login runs in steps: typeAccount() fills the form, the tap queues
 * the request and raises the waiting alert, and exchangeWithServer() carries the request over and
 * brings the answer back. Until that exchange nothing is answered, which lets a test look at the
 * waiting state, let the time run out or still change the server's answer.
 */
#include "Foundation/Config.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/AccountAnswerFixtures.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UISwitch.h"
#include "e2e/AccountScreens.h"
#include "quote-server/QuoteReply.h"
#include "support/EngineInternals.h"
#include "support/LogCapture.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using namespace screen_requests;
namespace fx = AccountAnswerFixtures;

using namespace MessageType;

class LoginScreen : public AccountScreens {
protected:
    void SetUp() override
    {
        AccountScreens::SetUp();
        open(ScreenId::Login);
        ASSERT_EQ(top(), login.get());
    }
    // The server answers every login with this result.
    void answerLoginsWith(int8_t result)
    {
        // The result is captured by value because the handler runs long after this function has
        // returned. The validity period is the same for every result, so the result code alone
        // makes the difference.
        server_.setHandler(kLogin, [result](const QuoteRequest& request) {
            fx::Login answer;
            answer.result = result;
            answer.mask = 1;
            answer.codes = {fx::validity(2024, 1, 1, 2030, 12, 31)};
            return std::vector{QuoteReply::answer(request, answer.body())};
        });
    }
    // Clears both fields first, because a reopened screen may already show the stored account. An
    // empty argument leaves its field empty.
    void typeAccount(const std::string& name, const std::string& password)
    {
        login->nameField().setText("");
        login->passwordField().setText("");
        if (!name.empty())
            type(login->nameField(), name);
        if (!password.empty())
            type(login->passwordField(), password);
    }
    std::string drawnTexts() const { return textsDrawnBy(*window); }
};

TEST_F(LoginScreen, AFormThatCannotBeSentIsRefusedAndSendsNothing)
{
    struct Case {
        std::string name, password, message;
    };
    // A missing name or password counts as a wrong format, while a password of 64 characters is
    // already too long.
    const Case cases[] = {
        {"", "", "输入格式不正确"},
        {"alice", "", "输入格式不正确"},
        {"", "secret", "输入格式不正确"},
        {"alice", std::string(64, 'p'), "用户名或密码过长"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + std::to_string(c.password.size()));
        // Removes the alert of the previous case, which alertMessages() would otherwise list as
        // well.
        UIAlertView::dismissAllVisibleAlerts();
        typeAccount(c.name, c.password);
        tap(login->loginButton());
        EXPECT_EQ(alertMessages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(queued().empty());
        // A refused password must not reach the engine's account either.
        EXPECT_EQ(fixedTextView(e->account().reg_userpws), "");
    }
}

TEST_F(LoginScreen, TheLoginCarriesTheTypedAccountAndWaitsModally)
{
    // Gives the engine a user id and a mobile number, so that the request body below shows all
    // four of its fields filled, in their order.
    EngineInternals::account(*e).vaild_userid = 20001;
    setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800138000");
    typeAccount("alice", "s3cret");
    tap(login->loginButton());
    ASSERT_NE(login->waitingAlert(), nullptr);
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"正在登录, 请稍后...\n\n"});
    // Without buttons the user cannot close the alert; it goes when the answer arrives or the time
    // runs out.
    EXPECT_EQ(login->waitingAlert()->numberOfButtons(), 0);
    saveScreenshotForReview("login-waiting");

    const std::vector<QuoteRequest> sent = exchangeWithServer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kLogin);
    EXPECT_EQ(
        sent[0].body, body({le32(20001), text("13800138000"), text("alice"), text("s3cret")}));
    EXPECT_TRUE(alertMessages().empty());
    EXPECT_EQ(top(), screens[0].get());  // logged in: home
}

TEST_F(LoginScreen, EachLoginResultIsShownAsItsRowSays)
{
    struct Case {
        int8_t result;
        bool bound;  // a mobile number is bound
        std::vector<std::string> alerts;
        bool home;         // the client returned home
        bool accountKept;  // the engine still holds the typed account
    };
    // Result 6 depends on the bound mobile number. With one it passes silently like 0 and 10;
    // without one it shows a message, goes home and drops the account. Result 1 stays on the
    // screen without any message. 12 and -3 share the general error text.
    const Case cases[] = {
        {0, false, {}, true, true},
        {1, false, {}, false, false},
        {2, false, {"密码或者id错误"}, false, false},
        {6, false, {"用户名或密码错误"}, true, false},
        {6, true, {}, true, true},
        {8, false, {"帐户已经过期"}, false, false},
        {10, false, {}, true, true},
        {12, false, {"用户登录出错"}, false, false},
        {-3, false, {"用户登录出错"}, false, false},
    };
    for (const Case& c : cases) {
        // Gives each row its own number: result 6 is traced as 60 without a bound number and as 61
        // with one.
        SCOPED_TRACE(int(c.result) * 10 + c.bound);
        UIAlertView::dismissAllVisibleAlerts();
        // Rows that end at home leave the login screen, so the next row has to open it again; the
        // others go on with the screen as it stands.
        if (top() != login.get())
            open(ScreenId::Login);
        // Set for every row, also to empty, so that a number bound by one row does not carry over
        // to the next.
        setFixedText(EngineInternals::account(*e).reg_mobilephone, c.bound ? "13800138000" : "");
        answerLoginsWith(c.result);
        typeAccount("alice", "s3cret");
        tap(login->loginButton());
        exchangeWithServer();

        EXPECT_EQ(alertMessages(), c.alerts);
        EXPECT_EQ(top() == screens[0].get(), c.home);
        if (!c.alerts.empty())
            answerAlert();
        EXPECT_EQ(fixedTextView(e->account().reg_username), c.accountKept ? "alice" : "");
        EXPECT_EQ(fixedTextView(e->account().reg_userpws), c.accountKept ? "s3cret" : "");
    }
}

TEST_F(LoginScreen, ALateAnswerAfterTheTimeOutIsIgnored)
{
    typeAccount("alice", "s3cret");
    tap(login->loginButton());
    // No exchange has taken place, so the request is still unanswered when the time runs out.
    RunLoop::main().advance(SubscriberLoginC::kLoginTimeOut);
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"登录超时, 请检查网络状态"});
    saveScreenshotForReview("login-timeout");
    // The notice needs no tap; it disappears by itself after this time.
    RunLoop::main().advance(SubscriberLoginC::kTimeOutNoticeSeconds);
    EXPECT_TRUE(alertMessages().empty());

    exchangeWithServer();  // the answer arrives after all
    // The answer would normally log the user in. That no rights are held and the login screen is
    // still on top shows that it was dropped.
    EXPECT_EQ(e->account().userpower, nullptr);
    EXPECT_EQ(top(), login.get());
    EXPECT_TRUE(alertMessages().empty());
}

TEST_F(LoginScreen, TheSwitchesAreStoredOnLeavingAndRememberingOffDropsThePassword)
{
    typeAccount("alice", "s3cret");
    tap(login->loginButton());
    exchangeWithServer();  // logged in, the account stored, home
    // The password must have been stored at first, or finding it gone later would prove nothing.
    ASSERT_TRUE(UserSettingsFile::storedPassword(*UserSettingsFile::read()).has_value());

    open(ScreenId::Login);
    EXPECT_EQ(login->nameField().text(), "alice");
    EXPECT_EQ(login->passwordField().text(), "s3cret");
    EXPECT_TRUE(login->saveSwitch().isOn());
    EXPECT_TRUE(login->autoLoginSwitch().isOn());
    tap(login->saveSwitch());
    tap(login->autoLoginSwitch());
    // Cancelling is a way of leaving too, and the switches are stored all the same.
    tap(login->cancelButton());
    settle();

    const PlistValue stored = UserSettingsFile::read().value_or(PlistValue());
    // The default of true makes a missing key fail: the file has to hold an explicit false.
    EXPECT_FALSE(stored["SaveUserName"].boolValue(true));
    EXPECT_FALSE(stored["AutoLogin"].boolValue(true));
    // The default stands in for a value that is not a string, so a password still kept as data
    // would read "(data)" and fail.
    EXPECT_EQ(stored["Pwd"].stringValue("(data)"), "");
    EXPECT_EQ(stored["Name"].stringValue(), "alice");
    EXPECT_FALSE(e->settings().bSaveUserName);

    open(ScreenId::Login);
    // The name is still in the file, as checked above, but with remembering off the form does not
    // fill it in.
    EXPECT_EQ(login->nameField().text(), "");
    EXPECT_EQ(login->passwordField().text(), "");
    EXPECT_FALSE(login->saveSwitch().isOn());
}

TEST_F(LoginScreen, TheTelephoneButtonDialsTheServiceNumber)
{
    ASSERT_NE(login->telephoneButton(), nullptr);
    tap(*login->telephoneButton());
    // Taken from the configuration, so the test holds whichever number is set there.
    const std::string number = Config::Instance().string(Config::ServiceTelephone);
    EXPECT_EQ(
        UIApplication::sharedApplication().openedURLs(), std::vector<std::string>{"tel:" + number});
    EXPECT_NE(drawnTexts().find("客服电话: " + number), std::string::npos);
}

TEST_F(LoginScreen, ThePasswordReachesNoLogLineAndNoDrawing)
{
    // Starts before anything is typed and takes in traces too, so the typing itself is covered.
    LogCapture log(LogCapture::Traces::On);
    typeAccount("alice", "pw-4711");
    headless.render();
    saveScreenshotForReview("login-form");
    const std::string drawn = drawnTexts();
    // Finding the name shows that the drawn texts include what the fields hold; only then does the
    // missing password mean anything.
    EXPECT_NE(drawn.find("alice"), std::string::npos);
    EXPECT_NE(drawn.find("用户登录"), std::string::npos);
    tap(login->loginButton());
    // Set after the tap but still in time, since the request waits for the exchange. Result 2
    // keeps the login screen on top, so the second drawing shows the form after a failed login.
    answerLoginsWith(2);
    exchangeWithServer();
    answerAlert();

    EXPECT_EQ(drawn.find("pw-4711"), std::string::npos);
    EXPECT_EQ(drawnTexts().find("pw-4711"), std::string::npos);
    EXPECT_FALSE(log.contains("pw-4711"));
}

}  // namespace
