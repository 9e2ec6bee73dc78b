/*
 * Drives the people picker with taps and checks what reaches its delegate. The fixture loads two
 * contacts, presents the picker over a plain controller and lets the loop run. The tests then find
 * rows by title in the window's view tree, while the delegate records the picked number or counts
 * the cancel and dismisses the picker.
 */
#include "UIKit/ABPeoplePickerNavigationController.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/Screenshots.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes a picked phone number as the recommend screen does and closes the picker.
class Recommend : public ABPeoplePickerNavigationControllerDelegate {
public:
    bool peoplePickerNavigationControllerShouldContinueAfterSelectingPersonProperty(
        ABPeoplePickerNavigationController& picker, const ContactPerson& person,
        ABPersonProperty property, int identifier) override
    {
        // A tap on anything but a phone number records nothing and leaves the picker open.
        if (property != ABPersonProperty::Phone) {
            return false;
        }
        // The identifier selects one of the person's numbers. If it matches none of them, "none"
        // is recorded, so a wrong identifier shows up when the test compares the list.
        picked.push_back(Contacts::valueWithIdentifier(person.phones, identifier).value_or("none"));
        picker.presentingViewController()->dismissModalViewControllerAnimated(true);
        return false;
    }
    void peoplePickerNavigationControllerDidCancel(
        ABPeoplePickerNavigationController& picker) override
    {
        ++cancels;
        picker.presentingViewController()->dismissModalViewControllerAnimated(true);
    }
    std::vector<std::string> picked;
    int cancels = 0;
};

class PeoplePickerTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        // The first person has two numbers, so a test can tell whether the tapped one was handed
        // over or simply the first. The email address and birthday are there for the person's page
        // to show.
        Contacts::shared().setPeople(Contacts::parse(
            "BEGIN:VCARD\nFN:张伟\nTEL;TYPE=CELL:13800138000\nTEL;TYPE=HOME:010-88886666\nEMAIL:zw@"
            "example.com\n"
            "BDAY:1980-02-29\nEND:VCARD\nBEGIN:VCARD\nFN:李娜\nTEL:13900139000\nEND:VCARD\n"));
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        screen = std::make_shared<UIViewController>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        picker = std::make_shared<ABPeoplePickerNavigationController>();
        picker->setPeoplePickerDelegate(&delegate);
        screen->presentModalViewController(picker, true);
        // Gives the animated presentation time to run before a test looks for rows.
        loop().advance(1);
    }
    void TearDown() override
    {
        // The contacts are shared by the whole process, so they are emptied to keep these people
        // out of later tests.
        Contacts::shared().setPeople({});
        UIKitTest::TearDown();
    }
    // Returns false when no button has exactly this title, so a caller can stop with ASSERT_TRUE.
    // Otherwise it taps the middle of the row, converted to window coordinates, and runs the loop
    // so that the next page can appear.
    bool tapRow(const std::string& title)
    {
        UIButton* row = find(*window, title);
        if (row == nullptr) {
            return false;
        }
        const Rect f = row->convertRect(row->bounds(), nullptr);
        host.tap({f.x + f.width / 2, f.y + f.height / 2});
        loop().advance(1);
        return true;
    }
    // Searches depth first, testing a view before its subviews, and returns the first button whose
    // whole title matches, or nullptr.
    static UIButton* find(UIView& view, std::string_view title)
    {
        if (auto* button = dynamic_cast<UIButton*>(&view);
            button != nullptr && button->currentTitle() == title) {
            return button;
        }
        for (const auto& sub : view.subviews()) {
            if (UIButton* found = find(*sub, title)) {
                return found;
            }
        }
        return nullptr;
    }

    HeadlessHost host;
    // Members are destroyed in reverse order, so the delegate outlasts the picker reference below,
    // which was given its address.
    Recommend delegate;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> screen;
    std::shared_ptr<ABPeoplePickerNavigationController> picker;
};

TEST_F(PeoplePickerTest, PickingAPersonThenANumberHandsTheNumberToTheDelegate)
{
    saveScreenshotForReview("people-picker");
    ASSERT_TRUE(tapRow("张伟"));
    EXPECT_NE(find(*window, "zw@example.com"), nullptr);
    EXPECT_NE(find(*window, "生日  1980-02-29"), nullptr);
    saveScreenshotForReview("people-picker-person");
    // Row titles join label and value with two spaces. This is the person's second number, so
    // always handing over the first would fail the check below.
    ASSERT_TRUE(tapRow("home  010-88886666"));
    EXPECT_EQ(delegate.picked, (std::vector<std::string>{"010-88886666"}));
    EXPECT_EQ(screen->modalViewController(), nullptr);
}

TEST_F(PeoplePickerTest, CancelTellsTheDelegate)
{
    // The loop is not run afterwards, so the delegate call and the clearing of the modal
    // controller must both have happened when cancel returns.
    picker->cancel();
    EXPECT_EQ(delegate.cancels, 1);
    EXPECT_EQ(screen->modalViewController(), nullptr);
}

}  // namespace
