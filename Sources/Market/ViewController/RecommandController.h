#pragma once

#include "Market/ViewController/AccountFormScreen.h"
#include "UIKit/ABPeoplePickerNavigationController.h"
#include "UIKit/UITextView.h"

#include <memory>
#include <string>
#include <vector>

class UILabel;
class UISegmentedControl;

// Recommends the client to friends: their mobile numbers, typed on the number pad (its comma
// key separates them) or picked from the address book, go to the service, which invites them
// by text message. The service's verdict is shown as it comes; the numbers are never logged.
class RecommandController : public AccountFormScreen,
                            public UITextViewDelegate,
                            public ABPeoplePickerNavigationControllerDelegate {
public:
    // One request carries at most this many numbers (nineteen of eleven digits fill its body).
    static constexpr std::size_t kMaxNumbersPerSend = 19;

    // The numbers of the field's text, or the message that stops the send.
    struct SplitNumbers {
        std::vector<std::string> numbers;
        const char* refusal = nullptr;
    };
    static SplitNumbers splitNumbers(const std::string& text);

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void removeSelfView() override;
    void menuItemClick(CustomMenuView* menu, int index) override;
    void responseMobilePhone(const void*) override;

    void textViewDidChange(UITextView& textView) override;
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPersonProperty(
        ABPeoplePickerNavigationController& picker, const ContactPerson& person,
        ABPersonProperty property, int identifier) override;
    void peoplePickerNavigationControllerDidCancel(
        ABPeoplePickerNavigationController& picker) override;

    UITextView& numberField() const { return *phoneTF; }
    const UILabel& placeholder() const { return *labelNote; }
    UISegmentedControl& actions() const { return *actions_; }

private:
    std::vector<UIView*> formFields() const override { return {phoneTF.get()}; }
    void segmentAction(UIControl&);
    void callAB();
    void sendData();
    void tell(const std::string& message);
    void showPlaceholder();

    std::shared_ptr<UITextView> phoneTF;
    std::shared_ptr<UILabel> labelNote;
    std::shared_ptr<UISegmentedControl> actions_;
    std::shared_ptr<UIAlertView> notice_;
    bool awaitingAnswer_ = false;
};
