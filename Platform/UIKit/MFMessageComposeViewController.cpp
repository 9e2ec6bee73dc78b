/*
 * Runs a modal message screen whose outcome, from a button or from a preset result, always goes
 * through finish(). Recipients and body live in the composer; its screen copies them into labels
 * on refresh(), which the setters and loadView() both call, so they may be set before or after the
 * view exists. finish() records the outcome in the outbox first and tells the delegate second, at
 * most once per composer. Whether sending is possible and which result is automatic are shared by
 * all composers.
 */
#include "UIKit/MFMessageComposeViewController.h"

#include "Foundation/Outbox.h"
#include "Foundation/RunLoop.h"
#include "Foundation/TextCoding.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"

namespace {

struct ComposerSettings {
    bool canSend = true;
    // Empty means the composer waits for a button.
    std::optional<MessageComposeResult> automatic;
};

ComposerSettings& settings()
{
    // One instance for the whole process, made on first use; a change reaches composers that
    // already exist.
    static ComposerSettings current;
    return current;
}

const char* resultName(MessageComposeResult result)
{
    switch (result) {
    case MessageComposeResult::Cancelled: return "cancelled";
    case MessageComposeResult::Sent: return "sent";
    case MessageComposeResult::Failed: return "failed";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

// The composer's one screen: who the message goes to, the message, and the send button.
class ComposeScreen : public UIViewController {
public:
    void attach(MFMessageComposeViewController& composer) { composer_ = &composer; }

    void refresh()
    {
        // The labels are made in loadView(), so before that they are null. Nothing is lost by
        // returning, since loadView() refreshes at its end.
        if (!isViewLoaded()) {
            return;
        }
        to_->setText("收件人: " + TextCoding::joined(composer_->recipients(), ","));
        body_->setText(composer_->body());
    }

protected:
    void loadView() override
    {
        auto root = std::make_shared<UIView>(Rect{0, 0, 320, 416});
        root->setBackgroundColor(UIColor::white());
        root->setAutoresizingMask(
            UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        to_ = std::make_shared<UILabel>(Rect{10, 8, 300, 30});
        to_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        body_ = std::make_shared<UILabel>(Rect{10, 46, 300, 200});
        // Zero lines means no limit, so a long message wraps on within the label's frame.
        body_->setNumberOfLines(0);
        body_->setLineBreakMode(LineBreakMode::WordWrap);
        body_->setBackgroundColor({0.93f, 0.95f, 0.98f, 1});
        body_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        sendButton_ = UIButton::buttonWithType(UIButtonType::RoundedRect);
        sendButton_->setFrame({220, 256, 90, 36});
        sendButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
        sendButton_->setTitle("发送", UIControlStateNormal);
        // The handler is tied to this screen's lifetime because it captures the screen.
        sendButton_->addTarget(
            lifetime(), [this](UIControl&) { composer_->send(); }, UIControlEventTouchUpInside);
        root->addSubview(to_);
        root->addSubview(body_);
        root->addSubview(sendButton_);
        // The view is set before refresh(), which does nothing until the view counts as loaded.
        setView(root);
        refresh();
    }

private:
    // The composer owns this screen through its stack.
    MFMessageComposeViewController* composer_ = nullptr;
    std::shared_ptr<UILabel> to_;
    std::shared_ptr<UILabel> body_;
    std::shared_ptr<UIButton> sendButton_;
};

}  // namespace

MFMessageComposeViewController::MFMessageComposeViewController()
    : UINavigationController(std::make_shared<ComposeScreen>())
{
    // The base was just given a ComposeScreen as its root, so the unchecked cast holds here. It
    // must be attached before its view loads, as refresh() reads through composer_.
    auto* screen = static_cast<ComposeScreen*>(topViewController());
    screen->attach(*this);
    screen->navigationItem().setTitle("新短信");
    auto cancelItem = std::make_shared<UIBarButtonItem>("取消", UIBarButtonItemStyle::Bordered);
    cancelItem->setTarget(lifetime(), [this](UIBarButtonItem&) { cancel(); });
    screen->navigationItem().setRightBarButtonItem(cancelItem);
}

bool MFMessageComposeViewController::canSendText()
{
    return settings().canSend;
}

void MFMessageComposeViewController::setCanSendText(bool can)
{
    settings().canSend = can;
}

void MFMessageComposeViewController::setAutomaticResult(std::optional<MessageComposeResult> result)
{
    settings().automatic = result;
}

void MFMessageComposeViewController::setRecipients(std::vector<std::string> recipients)
{
    recipients_ = std::move(recipients);
    // The top screen may be of another kind or absent by now; the cast then gives null and only
    // the stored value changes.
    if (auto* screen = dynamic_cast<ComposeScreen*>(topViewController())) {
        screen->refresh();
    }
}

void MFMessageComposeViewController::setBody(std::string body)
{
    body_ = std::move(body);
    if (auto* screen = dynamic_cast<ComposeScreen*>(topViewController())) {
        screen->refresh();
    }
}

void MFMessageComposeViewController::viewDidAppear(bool animated)
{
    UINavigationController::viewDidAppear(animated);
    if (const auto result = settings().automatic) {
        // Posted rather than called, so the delegate does not dismiss the composer while it is
        // still being told that it appeared. The result is captured by value, so a later change of
        // the setting does not alter it, and the lifetime token covers a composer that ends first.
        RunLoop::main().post(lifetime(), [this, result] { finish(*result); });
    }
}

void MFMessageComposeViewController::send()
{
    finish(MessageComposeResult::Sent);
}

void MFMessageComposeViewController::cancel()
{
    finish(MessageComposeResult::Cancelled);
}

// Told once: the delegate usually dismisses the composer, which may end it.
void MFMessageComposeViewController::finish(MessageComposeResult result)
{
    if (finished_) {
        return;
    }
    // Set before the delegate runs, so a second tap, a repeated appearance or a call from inside
    // the delegate returns above without a second record.
    finished_ = true;
    // Cancelled and failed messages are recorded too, with or without a delegate.
    Outbox::shared().record("message",
        {{"recipients", TextCoding::joined(recipients_, ",")}, {"body", body_},
            {"result", resultName(result)}});
    // Holds a strong reference until the function returns, so a delegate that drops the last other
    // one does not destroy the composer during its own call.
    const auto keep = weak_from_this().lock();
    if (MFMessageComposeViewControllerDelegate* delegate = delegate_.get()) {
        delegate->messageComposeViewControllerDidFinishWithResult(*this, result);
    }
}
