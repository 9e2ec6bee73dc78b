/*
 * Builds the number form, checks the numbers typed or picked, sends them through the engine and
 * shows the verdict. sendData splits the field's text and either shows the refusal or makes the
 * request, and awaitingAnswer_ records that a reply is due. responseMobilePhone acts only while
 * that flag is set. Numbers from the address book are appended to the same field, so they pass the
 * same check as typed ones. Code that sets the field's text calls showPlaceholder afterwards to
 * keep the hint label in step.
 */
#include "Market/ViewController/RecommandController.h"

#include "Foundation/Config.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/RecommandView.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISegmentedControl.h"

#include <algorithm>
#include <span>

namespace {

constexpr const char* kTitle = "推荐好友";
constexpr const char* kBadFormat = "输入格式不正确\n请检查所输入手机号码码";
constexpr const char* kNoNumber = "请输入手机号码码";
// The 19 is written out in the text, so it has to change together with kMaxNumbersPerSend.
constexpr const char* kTooMany = "每次最多推荐19个手机号码";
constexpr std::size_t kMaxNumberLength = 11;
// Segment positions, which follow the order of the titles given to actions_ in loadSelfView.
constexpr int kAddressBookSegment = 0;
constexpr int kSendSegment = 1;
// Position of "最新浏览" in the menu that loadSelfView builds; reordering that menu means changing
// this too.
constexpr int kRecentlyViewedItem = 1;
constexpr UIColor kSegmentTint{0.384f, 0.384f, 0.384f, 1};
constexpr UIColor kGrey{0.5f, 0.5f, 0.5f, 1};

constexpr int32_t kErrorResult = 3;

// The service's verdicts by result code; a code it does not name reads as an error.
const char* verdictOf(int32_t result)
{
    // Null means the view has no text for the code. The text for kErrorResult must exist, because
    // tell takes the result as a std::string.
    const char* verdict = RecommandView::verdictOf(result);
    return verdict != nullptr ? verdict : RecommandView::verdictOf(kErrorResult);
}

}  // namespace

// Parts between commas are numbers; one after the last comma only when not empty. An empty
// part, a part with "#", "*" or "+", or one longer than eleven characters stops the send.
RecommandController::SplitNumbers RecommandController::splitNumbers(const std::string& text)
{
    SplitNumbers split;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            // After a closing comma start equals the text's size, so "138,139," gives two numbers.
            // An empty text still gives one empty part, which the check below then refuses.
            if (start < text.size() || split.numbers.empty())
                split.numbers.push_back(text.substr(start));
            break;
        }
        split.numbers.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // The first bad part decides the message: "138,,+86" is refused for its empty second part
    // before the "+" is looked at.
    for (const std::string& number : split.numbers) {
        if (number.find_first_of("#*+") != std::string::npos || number.size() > kMaxNumberLength) {
            split.refusal = kBadFormat;
            return split;
        }
        if (number.empty()) {
            split.refusal = kNoNumber;
            return split;
        }
    }
    // The count is tested last, so 20 numbers with a malformed one among them report the format.
    // On a refusal the numbers stay filled in, so callers must look at refusal first.
    if (split.numbers.size() > kMaxNumbersPerSend)
        split.refusal = kTooMany;
    return split;
}

// The text view and its hint label are built first, because buildForm takes their container as a
// finished row.
void RecommandController::loadSelfView()
{
    auto field = std::make_shared<UIView>(Rect{10, 0, 280, 100});
    field->setBackgroundColor(UIColor::clear());
    phoneTF = std::make_shared<UITextView>(Rect{0, 10, 280, 80});
    phoneTF->setKeyboardType(UIKeyboardType::NumberPad);
    phoneTF->setFont(UIFont::system(15));
    phoneTF->layer().setCornerRadius(6);
    phoneTF->layer().setMasksToBounds(true);
    phoneTF->layer().setBorderColor(kGrey);
    phoneTF->layer().setBorderWidth(1.5);
    phoneTF->setDelegate(this);
    field->addSubview(phoneTF);
    labelNote = std::make_shared<UILabel>(Rect{10, 12, 250, 40});
    labelNote->setFont(UIFont::system(13));
    labelNote->setTextColor(kGrey);
    labelNote->setBackgroundColor(UIColor::clear());
    // Zero means no limit on lines, so the hint can wrap within its frame.
    labelNote->setNumberOfLines(0);
    labelNote->setText("请在此输入手机号码，多个手机号时，请用逗号隔开");
    // The label lies over the text view, so it must let touches through for the field to get the
    // focus.
    labelNote->setUserInteractionEnabled(false);
    field->addSubview(labelNote);

    const Rect textFrame{0, 0, 300, 75};
    buildForm(kTitle,
        {{" 请输入您要推荐的好友的手机号码",
            {{"", field, 100},
                {"",
                    hintRow(textFrame, 75,
                        "提示:\n推荐好友共享岚朔，可增加您的积分，参与更多岚朔惊喜活动。"),
                    80},
                {"",
                    hintRow({0, 0, 300, 45}, 45,
                        "\n客服电话：" + Config::Instance().string(Config::ServiceTelephone),
                        TextAlignment::Center),
                    60}}}},
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = FunctionMenuItems{1, 3,
                {{"功能表", "menu_functionList.png"}, {"最新浏览", "menu_history.png"},
                    {"系统设置", "menu_settings.png"}}}});

    actions_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{"通讯录", "发送"});
    actions_->setFrame({0, 0, 100, 30});
    actions_->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    actions_->setBackgroundColor(UIColor::clear());
    actions_->setTintColor(kSegmentTint);
    // A momentary control keeps no segment selected, so the same action can be tapped twice in a
    // row.
    actions_->setMomentary(true);
    actions_->addAction(this, &RecommandController::segmentAction, UIControlEventValueChanged);
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(actions_));
}

void RecommandController::viewWillAppear(bool animated)
{
    AccountFormScreen::viewWillAppear(animated);
    // The field may still hold numbers from the last time the screen was shown, so the hint is set
    // by its current text.
    labelNote->setHidden(!phoneTF->text().empty());
    titleC->setTitleText(kTitle);
}

void RecommandController::viewWillDisappear(bool animated)
{
    endEditing();
    AccountFormScreen::viewWillDisappear(animated);
}

void RecommandController::removeSelfView()
{
    phoneTF->setText("");
    showPlaceholder();
}

// The recently viewed list replaces the menu's recommendation (this is it); the rest is the
// screens' menu.
void RecommandController::menuItemClick(CustomMenuView* menu, int index)
{
    // Only the recently viewed cell of this screen's own menu is handled here; any other menu or
    // cell goes to the base class unchanged.
    if (menu == nullptr || menu != functionMenu().get() || index != kRecentlyViewedItem) {
        AccountFormScreen::menuItemClick(menu, index);
        return;
    }
    // Returns to the root before the jump, so the history is not opened on top of this screen.
    // current() may give null, hence the test.
    if (ScreenNavigator* navigator = ScreenNavigator::current())
        navigator->popToRootView();
    ScreenNavigator::active().jumpToHistory();
    removeMenuViewAnimate();
}

void RecommandController::segmentAction(UIControl&)
{
    const int segment = actions_->selectedSegmentIndex();
    if (segment == kAddressBookSegment)
        callAB();
    else if (segment == kSendSegment)
        sendData();
}

void RecommandController::callAB()
{
    // Ends editing first, so the keyboard is not left up behind the modal picker.
    endEditing();
    auto picker = std::make_shared<ABPeoplePickerNavigationController>();
    picker->setPeoplePickerDelegate(this);
    picker->setDisplayedProperties(
        {ABPersonProperty::Phone, ABPersonProperty::Email, ABPersonProperty::Birthday});
    presentModalViewController(picker, true);
}

void RecommandController::sendData()
{
    endEditing();
    const SplitNumbers split = splitNumbers(phoneTF->text());
    if (split.refusal != nullptr) {
        tell(split.refusal);
        return;
    }
    // The request stands on the left of the || so that it is made every time; with the operands
    // swapped, a pending answer would short-circuit it. Keeping the old flag means a later request
    // that returns false does not cancel the wait for an earlier one.
    awaitingAnswer_ =
        DataEngine::Instance().requestMobilePhone(split.numbers, int(split.numbers.size()), "") ||
        awaitingAnswer_;
}

// The verdict of the service; a recommendation that went through empties the field, one that
// did not keeps the numbers for the user to put right.
void RecommandController::responseMobilePhone(const void*)
{
    // An answer this screen is not waiting for shows no notice and leaves the field alone.
    if (!awaitingAnswer_)
        return;
    awaitingAnswer_ = false;
    const int32_t result = DataEngine::Instance().account().regresult;
    tell(verdictOf(result));
    if (result == 0) {
        phoneTF->setText("");
        showPlaceholder();
    }
}

void RecommandController::tell(const std::string& message)
{
    // The member holds the alert beyond this call; a new message replaces the one held before.
    notice_ = std::make_shared<UIAlertView>("提示", message, nullptr, "确定");
    notice_->show();
}

void RecommandController::showPlaceholder()
{
    labelNote->setHidden(!phoneTF->text().empty());
}

void RecommandController::textViewDidChange(UITextView&)
{
    showPlaceholder();
}

// A picked number joins the field without its spaces and with a comma after it, so the next
// one can follow; other properties leave the picker open.
bool RecommandController::
    peoplePickerNavigationControllerShouldContinueAfterSelectingPersonProperty(
        ABPeoplePickerNavigationController&, const ContactPerson& person, ABPersonProperty property,
        int identifier)
{
    // Each path returns false, which tells the picker not to carry out its own default action for
    // the property.
    if (property != ABPersonProperty::Phone)
        return false;
    // The identifier, not a list position, selects among the person's phones; when it finds
    // nothing the field stays as it was.
    const std::optional<std::string> value =
        Contacts::valueWithIdentifier(person.phones, identifier);
    if (!value)
        return false;
    std::string number = *value;
    // Spaces would count towards the length limit: "138 0000 0000" has 13 characters and would be
    // refused, but without them it has the 11 allowed.
    number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
    phoneTF->setText(phoneTF->text() + number + ",");
    showPlaceholder();
    dismissModalViewControllerAnimated(true);
    return false;
}

void RecommandController::peoplePickerNavigationControllerDidCancel(
    ABPeoplePickerNavigationController&)
{
    dismissModalViewControllerAnimated(true);
}
