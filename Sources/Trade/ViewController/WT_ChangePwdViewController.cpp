/*
 * Lays out three masked fields and two buttons in one pass, tags them, and lets the tags drive
 * everything after that. Return uses the tag to find the next field, and the shared button handler
 * uses it to recognise "取 消". Cancelling pops the screen, and the base class then calls
 * removeSelfView, which empties the fields.
 */
#include "Trade/ViewController/WT_ChangePwdViewController.h"

#include "Trade/View/TradeFormStyle.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextField.h"

namespace {

constexpr int kTextSize = 15;
constexpr int kChangeTitleSize = 14;
constexpr double kCaptionX = 40;
constexpr double kFieldX = 110;
constexpr double kButtonWidth = 100;
constexpr double kButtonGap = 10;

struct FieldRow {
    const char* caption;
    double y;
};
// Read with the same index as fields_, so the rows must stay in the order current, new,
// confirmation, one for each field.
constexpr FieldRow kRows[] = {{"初始密码:", 10}, {"新密码:", 50}, {"确认密码:", 90}};

}  // namespace

void WT_ChangePwdViewController::loadSelfView()
{
    fontSize = kTextSize;
    const Rect screen = UIScreen::mainScreen().bounds();
    std::shared_ptr<UIView> root = makeRootView();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        root->addSubview(TradeFormStyle::caption(
            {kCaptionX, kRows[i].y, 70, 30}, kRows[i].caption, fontSize, UIColor::white()));
        auto field = std::make_shared<UITextField>(Rect{kFieldX, kRows[i].y, 165, 30});
        field->setBorderStyle(UITextBorderStyle::RoundedRect);
        field->setSecureTextEntry(true);
        field->setDelegate(this);
        field->setClearButtonMode(UITextFieldViewMode::Always);
        // Tags run from kOldTag in index order, 1 to 3; textFieldShouldReturn relies on this to
        // get back to the index.
        field->setTag(int(i) + kOldTag);
        root->addSubview(field);
        fields_[i] = field;
    }
    // Centres both buttons and their gap as one block: on a screen 320 wide, (320 - 200 - 10) *
    // 0.5 = 55, so they start at 55 and 165 and the right margin is 55 again.
    const double left = (screen.width - 2 * kButtonWidth - kButtonGap) * 0.5;
    changeButton_ = TradeFormStyle::actionButton({left, 140, kButtonWidth, 30}, "修 改", kChangeTag,
        kChangeTitleSize, TradeFormStyle::infoText());
    cancelButton_ =
        TradeFormStyle::actionButton({left + kButtonWidth + kButtonGap, 140, kButtonWidth, 30},
            "取 消", kCancelTag, kTextSize, TradeFormStyle::infoText());
    for (const auto& button : {changeButton_, cancelButton_}) {
        button->addAction(
            this, &WT_ChangePwdViewController::btnAction, UIControlEventTouchUpInside);
        root->addSubview(button);
    }
    setView(root);
    installChrome(*root, "修改密码");
}

// Runs when the screen has left the stack, not when another one covers it. The manager keeps this
// object, so text left here would still be there on the next visit. The fields must already exist.
void WT_ChangePwdViewController::removeSelfView()
{
    for (const auto& field : fields_) {
        field->resignFirstResponder();
        field->setText("");
    }
}

// Nothing is sent or checked: only "取 消" acts.
void WT_ChangePwdViewController::btnAction(UIControl& sender)
{
    if (sender.tag() == kCancelTag)
        WTViewControllerMgr::Instance().popView(true);
}

// Return moves to the next field, from the confirmation back to the current password.
bool WT_ChangePwdViewController::textFieldShouldReturn(UITextField& field)
{
    field.resignFirstResponder();
    // Tag 1 gives (1 - 1 + 1) % 3 = 1, the new password; tag 3 gives 3 % 3 = 0, the current one.
    // Only the three tagged fields have this delegate, so the index stays in range.
    const std::size_t next = std::size_t(field.tag() - kOldTag + 1) % fields_.size();
    fields_[next]->becomeFirstResponder();
    return true;
}
