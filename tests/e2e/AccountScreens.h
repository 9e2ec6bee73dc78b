#pragma once

#include "Graphics/RecordingContext.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Market/ViewController/AccountInfoController.h"
#include "Market/ViewController/RegistController.h"
#include "Market/ViewController/SubscriberLoginC.h"
#include "Market/ViewController/VerifyCodeController.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UITextField.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "Market/DataProvider/StartupState.h"

#include <memory>
#include <string>
#include <vector>

// The four account screens in their slots over recording screens, in a key window beside the
// local quote server and a user.plist of defaults; the user taps and types through the headless
// host.
class AccountScreens : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        // Made with the test's engine, which they register with.
        accountInfo = makeScreenIn<AccountInfoController>(ScreenId::AccountInfo);
        registration = makeScreenIn<RegistController>(ScreenId::Registration);
        verification = makeScreenIn<VerifyCodeController>(ScreenId::VerifyCode);
        login = makeScreenIn<SubscriberLoginC>(ScreenId::Login);
        showInWindow();
        UserSettingsFile::write(UserSettingsFile::defaults(e->startup().strCurVerNo), nullptr);
    }

    void open(ScreenId slot)
    {
        manager().switchCurView(slot, std::nullopt);
        settle();
    }
    void settle() { ScreensOverQuoteServer::settle(1); }
    UIViewController* top() const { return host.nav->topViewController(); }
    void tap(const UIView& view)
    {
        headless.tap(centreInWindow(view));
        RunLoop::main().advance(0.1);
    }
    // Taps the field (which clears or keeps its text as it is set to), types and presses
    // return, which puts the keyboard away.
    void type(UITextField& field, const std::string& text)
    {
        tap(field);
        headless.typeText(text + "\n");
        settle();
    }
    // The messages of the alerts on screen, oldest first.
    static std::vector<std::string> alertMessages()
    {
        std::vector<std::string> messages;
        for (const auto& alert : UIAlertView::visibleAlerts())
            messages.push_back(alert->message());
        return messages;
    }
    // Taps the first button of the newest alert.
    void answerAlert()
    {
        const std::vector<std::shared_ptr<UIAlertView>> alerts = UIAlertView::visibleAlerts();
        ASSERT_FALSE(alerts.empty());
        ASSERT_NE(alerts.back()->buttonAtIndex(0), nullptr);
        tap(*alerts.back()->buttonAtIndex(0));
        settle();
    }
    // Every text the view and its subviews draw, a line each.
    static std::string textsDrawnBy(UIView& view)
    {
        RecordingContext recording;
        {
            GraphicsContext::Scope scope(recording);
            drawTree(view);
        }
        std::string drawn;
        for (const auto& op : recording.operations())
            drawn += op.text.empty() ? "" : op.text + "\n";
        return drawn;
    }
    static void drawTree(UIView& view)
    {
        view.drawRect(view.bounds());
        for (const auto& sub : view.subviews())
            drawTree(*sub);
    }
    // Carries what the engine queued to the quote server and hands its answers to the engine;
    // the requests the server received.
    std::vector<QuoteRequest> exchangeWithServer()
    {
        const std::size_t before = server_.received().size();
        exchange();
        settle();
        const std::vector<QuoteRequest> all = server_.received();
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }

    std::shared_ptr<AccountInfoController> accountInfo;
    std::shared_ptr<RegistController> registration;
    std::shared_ptr<VerifyCodeController> verification;
    std::shared_ptr<SubscriberLoginC> login;
};
