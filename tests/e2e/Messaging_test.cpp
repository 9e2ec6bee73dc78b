/*
 * Runs the web page screen's text message path and the unbinding of a phone number end to end,
 * over a home screen and a quote server. The fixture puts the web page on top, so the messaging
 * tests can send a text, hand the composer's result back to the page's message object, and check
 * the composer, the alerts, the log and the slot left on top. The unbinding tests prepare the
 * settings file and the account, call clearBindPhoneNumber(), then compare both with the one login
 * request that reaches the server.
 */
#include "Market/CustomClasses/ViewBaseController.h"

#include "Foundation/FixedText.h"
#include "Market/CustomClasses/PhoneUnbinding.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "UIKit/MFMessageComposeViewController.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

// A web page screen shown over the home screen in the application's window, as when a page's
// link asks for a text message.
class Messaging : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        showInWindow();
        manager().switchCurView(ScreenId::WebPage, std::nullopt, false);
    }
    void TearDown() override
    {
        // The flag is static and would outlive the test that turns it off, so it is put back after
        // each test.
        MFMessageComposeViewController::setCanSendText(true);
        ScreensOverQuoteServer::TearDown();
    }
    MFMessageComposeViewController* composer() const
    {
        // Null both when nothing is presented and when the modal screen is of another type.
        return dynamic_cast<MFMessageComposeViewController*>(host.nav->modalViewController());
    }
    static std::vector<std::string> alertMessages()
    {
        std::vector<std::string> messages;
        // Joins the message and the first button's title with a bar, so one string comparison
        // covers both.
        for (const auto& alert : UIAlertView::visibleAlerts())
            messages.push_back(alert->message() + "|" + alert->buttonTitleAtIndex(0));
        return messages;
    }
};

TEST_F(Messaging, TheComposerCarriesTheRecipientAndTheText)
{
    EXPECT_TRUE(webPage->textMessages().sendSMS("13800000000", "推荐您使用鸿岳期货"));
    ASSERT_NE(composer(), nullptr);
    EXPECT_EQ(composer()->recipients(), std::vector<std::string>{"13800000000"});
    EXPECT_EQ(composer()->body(), "推荐您使用鸿岳期货");
    // The delegate is the same object on which the next test calls the finish callback directly.
    EXPECT_EQ(composer()->messageComposeDelegate(), &webPage->textMessages());
}

TEST_F(Messaging, EachResultOfTheComposerIsAnsweredAsItsRowSays)
{
    struct Case {
        MessageComposeResult result;
        // nullopt means no slot is reported as open: after Sent the web page goes along with the
        // composer.
        std::optional<int> screenAfter;   // slot on top once the composer has gone
        std::vector<std::string> alerts;  // message|button
        std::string logged;
    };
    // The value 7 stands for a result outside the three named ones: it is only logged, and the
    // composer stays up.
    const Case cases[] = {
        {MessageComposeResult::Cancelled, int(ScreenId::WebPage), {},
            "Result: SMS sending canceled"},
        {MessageComposeResult::Sent, std::nullopt, {}, "Result: SMS sent"},
        {MessageComposeResult::Failed, int(ScreenId::WebPage), {"短信发送失败！|关闭"},
            "Result: SMS sent failure"},
        {MessageComposeResult(7), int(ScreenId::WebPage), {}, "Result: SMS not sent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        // Otherwise the failure alert of the third row would still be counted in the fourth.
        UIAlertView::dismissAllVisibleAlerts();
        // The Sent row closes the web page, so the Failed row after it has to open it again.
        if (opened() != int(ScreenId::WebPage))
            manager().switchCurView(ScreenId::WebPage, std::nullopt, false);
        ASSERT_TRUE(webPage->textMessages().sendSMS("13800000000", "hi"));
        MFMessageComposeViewController* shown = composer();
        ASSERT_NE(shown, nullptr);
        LogCapture log;
        webPage->textMessages().messageComposeViewControllerDidFinishWithResult(*shown, c.result);
        RunLoop::main().advance(1);
        EXPECT_EQ(composer() == nullptr, c.result != MessageComposeResult(7));
        EXPECT_EQ(opened(), c.screenAfter);
        EXPECT_EQ(alertMessages(), c.alerts);
        EXPECT_TRUE(log.contains(c.logged));
        // Only the row with 7 gets here with a composer still shown.
        if (composer() != nullptr)
            webPage->dismissModalViewControllerAnimated(false);
    }
}

TEST_F(Messaging, ADeviceThatCannotSendTextSaysSoAndStays)
{
    MFMessageComposeViewController::setCanSendText(false);
    EXPECT_FALSE(webPage->textMessages().sendSMS("13800000000", "hi"));
    EXPECT_EQ(composer(), nullptr);
    EXPECT_EQ(alertMessages(), std::vector<std::string>{"此设备没有短信功能|确定"});
    EXPECT_EQ(opened(), int(ScreenId::WebPage));
}

TEST_F(Messaging, UnbindingDropsTheNumberAndTheBoundMarkAndLogsInAgainWithoutANumber)
{
    struct Case {
        std::optional<std::string> storedId;
        std::optional<std::string> idAfter;
    };
    // The first id is 19 characters plus a final A and loses that last character; the ids of 19
    // and 5 characters stay as they are, and a missing id is not created.
    const Case cases[] = {
        {"0123456789abcdefghiA", "0123456789abcdefghi"},
        {"0123456789abcdefghi", "0123456789abcdefghi"},
        {"short", "short"},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedId.value_or("none"));
        reset();
        PlistValue settings = UserSettingsFile::defaults("1.0");
        settings.set("Phone", "13800000000");
        settings.set("Name", "neo");
        // The key is erased explicitly, so the last case has no id whatever the defaults contain.
        if (c.storedId)
            settings.set("DeviceID", *c.storedId);
        else
            settings.dict()->erase("DeviceID");
        ASSERT_TRUE(UserSettingsFile::write(settings, nullptr));
        setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800000000");
        EngineInternals::account(*e).bindMobileNoTmp = "13900000000";
        // Session and status start at values other than the 0 and 2 expected later, so an
        // unbinding that left them alone would fail.
        EngineInternals::account(*e).cur_sessionid = 0x1122334455667788;
        EngineInternals::account(*e).nLoginStatus = 0;
        EngineInternals::account(*e).vaild_userid = 4711;

        clearBindPhoneNumber();

        const PlistValue stored = UserSettingsFile::read().value_or(PlistValue());
        // The fallback text tells a number that was emptied from a key that was removed; the key
        // has to remain.
        EXPECT_EQ(stored["Phone"].stringValue("missing"), "");
        EXPECT_EQ(stored["Name"].stringValue(), "neo");
        EXPECT_EQ(stored.has("DeviceID"), c.idAfter.has_value());
        if (c.idAfter) {
            EXPECT_EQ(stored["DeviceID"].stringValue(), *c.idAfter);
        }
        EXPECT_EQ(fixedTextView(e->account().reg_mobilephone), "");
        EXPECT_EQ(e->account().bindMobileNoTmp, "");
        EXPECT_EQ(e->account().cur_sessionid, 0u);
        EXPECT_EQ(e->account().nLoginStatus, 2);
        const std::vector<QuoteRequest> received = carryToServer();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].type, 2936);
        // The user id goes first, low byte first: 4711 is 0x1267, sent as 67 12 00 00. The three
        // texts after it are empty, although a number was held before the call.
        EXPECT_EQ(received[0].body, body({le32(4711), text(""), text(""), text("")}));
    }
}

TEST_F(Messaging, UnbindingWithoutAStoredFileLeavesNoneAndStillLogsInWithTheAccount)
{
    setFixedText(EngineInternals::account(*e).reg_username, "neo");
    setFixedText(EngineInternals::account(*e).reg_userpws, "secret");
    // With no file to update, the save fails and is logged, but the login request must still go
    // out.
    std::filesystem::remove(path(UserSettingsFile::fileName));
    LogCapture log;
    clearBindPhoneNumber();
    EXPECT_TRUE(log.contains("--保存用户ID到plist文件失败"));
    EXPECT_FALSE(log.contains("secret"));
    EXPECT_FALSE(UserSettingsFile::read().has_value());
    const std::vector<QuoteRequest> received = carryToServer();
    ASSERT_EQ(received.size(), 1u);
    // The name and password held by the account fill the third and fourth fields; the id is 0
    // because this test sets none.
    EXPECT_EQ(received[0].body, body({le32(0), text(""), text("neo"), text("secret")}));
}

}  // namespace
