/*
 * Builds a message box, shows it centred over the key window and reports the button that answered
 * it. Showing lists the alert, puts it on a backdrop, sizes it and starts watching the keyboard,
 * and only then calls the delegate. Taps and dismissals from code meet in one routine that undoes
 * all of this before reporting. Layout stacks the contents and returns the height they need, which
 * showing uses for the first frame and later layout passes use to resize the box when its text or
 * buttons change.
 */
#include "UIKit/UIAlertView.h"

#include "Foundation/Log.h"
#include "Foundation/NotificationCenter.h"
#include "Graphics/TextLayout.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPadding = 12;
constexpr double kGap = 8;
constexpr double kButtonHeight = 43;

// Owns the shown alerts. Dismissal erases from it, so code that walks it must expect it to change.
std::vector<std::shared_ptr<UIAlertView>>& shownAlerts()
{
    static std::vector<std::shared_ptr<UIAlertView>> alerts;
    return alerts;
}

std::shared_ptr<UILabel> makeLabel(const std::string& text, const UIFont& font)
{
    auto label = std::make_shared<UILabel>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(UIColor::white());
    label->setBackgroundColor(UIColor::clear());
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    return label;
}

// Centres the alert between the top of its backdrop and the keyboard (-1: none).
void centreAbove(UIView& alert, double keyboardTop)
{
    const UIView* backdrop = alert.superview();
    if (backdrop == nullptr) {
        return;
    }
    const Rect area = backdrop->bounds();
    // A keyboard top below the backdrop's end counts as that end.
    const double bottom = keyboardTop >= 0 ? std::min(keyboardTop, area.maxY()) : area.maxY();
    const Rect f = alert.frame();
    // At least 20 points stay free at the top. With a backdrop from 0 and a keyboard at 264, an
    // alert 150 high goes to 57, while one 250 high would go to 7 and is held at 20.
    alert.setFrame(
        {f.x, std::max(area.y + 20, area.y + (bottom - area.y - f.height) / 2), f.width, f.height});
}

// Empty text takes no height, which also makes the layout leave out the gap after it. Rounding up
// keeps a fractional last line from being cut.
double textHeight(const UILabel& label, double width)
{
    return label.text().empty()
        ? 0
        : std::ceil(TextLayout::measure(label.text(), label.font(), width).height);
}

}  // namespace

UIAlertView::UIAlertView(const std::string& title, const std::string& message,
    UIAlertViewDelegate* delegate, const std::string& cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles)
    : UIView({0, 0, kWidth, 0})
    , titleLabel_(makeLabel(title, UIFont::named("Helvetica-Bold", 18)))
    , messageLabel_(makeLabel(message, UIFont::named("Helvetica", 16)))
    , buttons_(
          *this, UIFont::named("Helvetica-Bold", 18), [this](int index) { buttonTapped(index); })
    , delegate_(delegate)
{
    setBackgroundColor({0.06f, 0.12f, 0.32f, 0.92f});
    layer().setCornerRadius(10);
    layer().setBorderWidth(2);
    layer().setBorderColor({1, 1, 1, 0.9f});
    addSubview(titleLabel_);
    addSubview(messageLabel_);
    // Added before the others, so that cancel gets the first place. Without a cancel title its
    // index stays -1.
    if (!cancelButtonTitle.empty()) {
        cancelIndex_ = addButtonWithTitle(cancelButtonTitle);
    }
    for (const std::string& other : otherButtonTitles) {
        addButtonWithTitle(other);
    }
}

UIAlertView::~UIAlertView()
{
    // The keyboard observers capture a bare pointer to the alert and must go with it.
    NotificationCenter::defaultCenter().removeObserver(this);
}

std::vector<std::shared_ptr<UIAlertView>> UIAlertView::visibleAlerts()
{
    return shownAlerts();
}

void UIAlertView::dismissAllVisibleAlerts()
{
    // The list is read afresh each round because a delegate told of one dismissal may show or
    // dismiss other alerts. An alert shown that way is dismissed here as well.
    while (!shownAlerts().empty()) {
        const auto alert = shownAlerts().back();
        alert->dismissWithClickedButtonIndex(alert->cancelIndex_, false);
    }
}

const std::string& UIAlertView::title() const
{
    return titleLabel_->text();
}

void UIAlertView::setTitle(const std::string& title)
{
    titleLabel_->setText(title);
    setNeedsLayout();
}

const std::string& UIAlertView::message() const
{
    return messageLabel_->text();
}

void UIAlertView::setMessage(const std::string& message)
{
    messageLabel_->setText(message);
    setNeedsLayout();
}

int UIAlertView::addButtonWithTitle(const std::string& title)
{
    return buttons_.add(title);
}

std::string UIAlertView::buttonTitleAtIndex(int index) const
{
    return buttons_.titleAt(index);
}

UIButton* UIAlertView::buttonAtIndex(int index) const
{
    return buttons_.at(index);
}

void UIAlertView::show()
{
    if (visible_) {
        return;
    }
    // The list and the backdrop share ownership, so an alert that no shared_ptr holds is logged
    // and not shown.
    auto self = std::static_pointer_cast<UIAlertView>(weak_from_this().lock());
    if (self == nullptr) {
        hylog("alert: \"%s\" is not shared and cannot be shown", title().c_str());
        return;
    }
    visible_ = true;
    shownAlerts().push_back(self);
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    // Without a key window the alert is still listed and can be answered, but has no backdrop.
    if (window != nullptr) {
        backdrop_ = std::make_shared<UIView>(window->bounds());
        backdrop_->setBackgroundColor({0, 0, 0, 0.4f});
        backdrop_->addSubview(self);
        window->addOverlay(backdrop_, UIWindowLayer::Alerts);
    }
    // The height must be known before the frame is set. In a window 320 wide the box stands at x =
    // (320 - 284) / 2 = 18.
    const double height = layoutHeight();
    const Rect area = window != nullptr ? window->bounds() : Rect{0, 0, kWidth, height};
    setFrame(
        {area.x + (area.width - kWidth) / 2, area.y + (area.height - height) / 2, kWidth, height});
    setNeedsLayout();
    // Text fields inside the alert stay in sight: the alert centres itself in the part of the
    // window the keyboard leaves free.
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, UIKeyboardWillShowNotification, [this](const Notification& note) {
        centreAbove(
            *this, UIKeyboard::rectFromUserInfo(note.userInfo, UIKeyboardFrameEndUserInfoKey).y);
    });
    center.addObserver(this, UIKeyboardWillHideNotification,
        [this](const Notification&) { centreAbove(*this, -1); });
    // The alert has its size now, so the delegate can place views of its own inside it.
    if (UIAlertViewDelegate* delegate = delegate_.get()) {
        delegate->willPresentAlertView(*this);
    }
}

void UIAlertView::dismissWithClickedButtonIndex(int index, bool)
{
    if (!visible_) {
        return;
    }
    // Keeps the alert alive to the end of the call, as the list and the backdrop may hold the last
    // references.
    const auto self = std::static_pointer_cast<UIAlertView>(shared_from_this());
    // A second dismissal, such as one from the delegate's callback, stops at the check above.
    visible_ = false;
    NotificationCenter::defaultCenter().removeObserver(this);
    std::erase(shownAlerts(), self);
    if (backdrop_ != nullptr) {
        backdrop_->removeFromSuperview();
        removeFromSuperview();
        backdrop_.reset();
    }
    // Told last, when the alert is off the list and has no backdrop, so the delegate may show it
    // again from here.
    if (UIAlertViewDelegate* delegate = delegate_.get()) {
        delegate->alertViewDidDismissWithButtonIndex(*this, index);
    }
}

void UIAlertView::buttonTapped(int index)
{
    // The click callback may dismiss the alert and drop its last owner. The dismissal below then
    // does nothing, so it is reported once.
    const auto self = weak_from_this().lock();
    if (UIAlertViewDelegate* delegate = delegate_.get()) {
        delegate->alertViewClickedButtonAtIndex(*this, index);
    }
    dismissWithClickedButtonIndex(index, true);
}

// Title, message, then the buttons: two side by side, any other number one under another.
double UIAlertView::layoutHeight()
{
    const double inner = kWidth - 2 * kPadding;
    double y = kPadding;
    const double titleHeight = textHeight(*titleLabel_, inner);
    titleLabel_->setFrame({kPadding, y, inner, titleHeight});
    y += titleHeight + (titleHeight > 0 ? kGap : 0);
    const double messageHeight = textHeight(*messageLabel_, inner);
    messageLabel_->setFrame({kPadding, y, inner, messageHeight});
    y += messageHeight + (messageHeight > 0 ? kGap : 0);
    const auto& buttons = buttons_.all();
    if (buttons.size() == 2) {
        // The inner width is 284 - 24 = 260, so each half is 126. The second button starts at 146
        // and ends at 272, one padding short of the edge.
        const double half = (inner - kGap) / 2;
        buttons[0]->setFrame({kPadding, y, half, kButtonHeight});
        buttons[1]->setFrame({kPadding + half + kGap, y, half, kButtonHeight});
        return y + kButtonHeight + kPadding;
    }
    for (const auto& button : buttons) {
        button->setFrame({kPadding, y, inner, kButtonHeight});
        y += kButtonHeight + kGap;
    }
    // The gap below the last button is taken back, leaving just the padding.
    return y + kPadding - (buttons.empty() ? 0 : kGap);
}

void UIAlertView::layoutSubviews()
{
    const double height = layoutHeight();
    // Resizes about the box's middle: growing from 100 to 140 moves the top up by 20. Differences
    // of half a point or less leave the frame alone.
    if (std::abs(height - bounds().height) > 0.5) {
        const Rect f = frame();
        setFrame({f.x, f.y + (f.height - height) / 2, kWidth, height});
    }
}
