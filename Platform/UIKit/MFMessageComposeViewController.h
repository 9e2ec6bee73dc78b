#pragma once

#include "UIKit/UIDelegate.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/WeakDelegate.h"

#include <optional>
#include <string>
#include <vector>

class MFMessageComposeViewController;

// The numbers are the ones screens compare with.
enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

class MFMessageComposeViewControllerDelegate : public UIDelegate {
public:
    virtual void messageComposeViewControllerDidFinishWithResult(
        MFMessageComposeViewController&, MessageComposeResult) = 0;
};

// The text-message composer, presented modally: a screen under a navigation bar titled
// "新短信" with "取消" on the right, showing the recipients and the message, and a send button.
// A desktop cannot send text messages: sending records the message in the outbox and reports
// it sent. Whether the device can send at all is a setting (yes unless told otherwise). A
// headless run may set a result the composer answers with by itself once it has appeared.
class MFMessageComposeViewController : public UINavigationController {
public:
    MFMessageComposeViewController();

    static bool canSendText();
    static void setCanSendText(bool can);
    static void setAutomaticResult(std::optional<MessageComposeResult> result);

    const std::vector<std::string>& recipients() const { return recipients_; }
    void setRecipients(std::vector<std::string> recipients);
    const std::string& body() const { return body_; }
    void setBody(std::string body);
    MFMessageComposeViewControllerDelegate* messageComposeDelegate() const
    {
        return delegate_.get();
    }
    void setMessageComposeDelegate(MFMessageComposeViewControllerDelegate* delegate)
    {
        delegate_.set(delegate);
    }

    // What the send and cancel buttons do.
    void send();
    void cancel();

    void viewDidAppear(bool animated) override;

private:
    void finish(MessageComposeResult result);

    std::vector<std::string> recipients_;
    std::string body_;
    WeakDelegate<MFMessageComposeViewControllerDelegate> delegate_;
    bool finished_ = false;
};
