/*
 * Checks a text message composer from its presentation to the result its delegate receives, and
 * what the Outbox records. The fixture presents the composer over a plain controller, and the
 * delegate stores each result and dismisses it. The Outbox, the automatic result and the can-send
 * setting are shared between tests, so TearDown puts them back. The last test checks that opened
 * addresses are recorded in the same Outbox.
 */
#include "UIKit/MFMessageComposeViewController.h"

#include "Foundation/Outbox.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/Screenshots.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Sender : public MFMessageComposeViewControllerDelegate {
public:
    void messageComposeViewControllerDidFinishWithResult(
        MFMessageComposeViewController& composer, MessageComposeResult result) override
    {
        results.push_back(result);
        composer.presentingViewController()->dismissModalViewControllerAnimated(true);
    }
    // Kept as a list and not as the latest value, so a result reported twice would fail the
    // comparison.
    std::vector<MessageComposeResult> results;
};

class ComposerTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        Outbox::shared().clear();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        screen = std::make_shared<UIViewController>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        host.launch();
    }
    void TearDown() override
    {
        // Without an automatic result the composer waits for a tap. These are static settings, so
        // one left behind would change how the next test's composer behaves.
        MFMessageComposeViewController::setAutomaticResult(std::nullopt);
        MFMessageComposeViewController::setCanSendText(true);
        Outbox::shared().clear();
        UIKitTest::TearDown();
    }
    // The composer is given the sender's address, so tests declare the sender first and keep it
    // until they end. An automatic result has to be set before this call, as the tests do.
    std::shared_ptr<MFMessageComposeViewController> present(Sender& sender)
    {
        auto composer = std::make_shared<MFMessageComposeViewController>();
        composer->setMessageComposeDelegate(&sender);
        composer->setRecipients({"13800138000"});
        composer->setBody("鸿岳行情 快讯");
        screen->presentModalViewController(composer, true);
        return composer;
    }
    // Depth first, a view before its subviews; returns nullptr if no button carries exactly this
    // title.
    UIButton* findSendButton(UIView& view)
    {
        if (auto* button = dynamic_cast<UIButton*>(&view);
            button != nullptr && button->currentTitle() == "发送") {
            return button;
        }
        for (const auto& sub : view.subviews()) {
            if (UIButton* found = findSendButton(*sub)) {
                return found;
            }
        }
        return nullptr;
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> screen;
};

TEST_F(ComposerTest, SendButtonRecordsTheMessageAndReportsItSent)
{
    Sender sender;
    const auto composer = present(sender);
    loop().advance(1);
    saveScreenshotForReview("message-composer");
    // The search starts at the window because the composer is presented over the screen's
    // controller. It comes after the loop has run, when the button should be in place.
    UIButton* send = findSendButton(*window);
    ASSERT_NE(send, nullptr);
    // Converting to nullptr gives window coordinates, which the tap needs; the middle of the
    // button is used.
    const Rect f = send->convertRect(send->bounds(), nullptr);
    host.tap({f.x + f.width / 2, f.y + f.height / 2});
    // The loop is not run after the tap, so the result, the record and the dismissal must all be
    // done when the tap returns.
    EXPECT_EQ(sender.results, (std::vector<MessageComposeResult>{MessageComposeResult::Sent}));
    ASSERT_EQ(Outbox::shared().entries().size(), 1u);
    // The whole entry is compared, so a missing recipient or a changed body fails as well as a
    // wrong result.
    EXPECT_EQ(Outbox::shared().entries()[0],
        (Outbox::Entry{"message",
            {{"recipients", "13800138000"}, {"body", "鸿岳行情 快讯"}, {"result", "sent"}}}));
    EXPECT_EQ(screen->modalViewController(), nullptr);
}

TEST_F(ComposerTest, HeadlessComposerAnswersWithTheConfiguredResultOnce)
{
    MFMessageComposeViewController::setAutomaticResult(MessageComposeResult::Failed);
    Sender sender;
    const auto composer = present(sender);
    loop().advance(1);
    // The composer has already answered with Failed while the loop ran. Cancelling it now must add
    // neither a second result nor a second Outbox entry.
    composer->cancel();
    EXPECT_EQ(sender.results, (std::vector<MessageComposeResult>{MessageComposeResult::Failed}));
    EXPECT_EQ(Outbox::shared().entries().size(), 1u);
}

TEST_F(ComposerTest, WhetherTheDeviceCanSendIsASetting)
{
    // Sending is allowed unless a test turns it off, which TearDown undoes.
    EXPECT_TRUE(MFMessageComposeViewController::canSendText());
    MFMessageComposeViewController::setCanSendText(false);
    EXPECT_FALSE(MFMessageComposeViewController::canSendText());
}

TEST_F(ComposerTest, HeadlessHostRecordsOpenedAddressesInTheOutbox)
{
    UIApplication::sharedApplication().openURL("tel:95555");
    UIApplication::sharedApplication().openURL("sms:13800138000");
    // Entries keep the order in which the addresses were opened, so the second one is the sms
    // address.
    ASSERT_EQ(Outbox::shared().entries().size(), 2u);
    EXPECT_EQ(
        Outbox::shared().entries()[1], (Outbox::Entry{"open-url", {{"url", "sms:13800138000"}}}));
}

}  // namespace
