#pragma once

#include "Foundation/Contacts.h"
#include "UIKit/UIDelegate.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/WeakDelegate.h"

#include <vector>

class ABPeoplePickerNavigationController;

enum class ABPersonProperty { Phone, Email, Birthday };

class ABPeoplePickerNavigationControllerDelegate : public UIDelegate {
public:
    virtual void peoplePickerNavigationControllerDidCancel(ABPeoplePickerNavigationController&) {}
    // Yes: the picker goes on to the person's properties.
    virtual bool peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
        ABPeoplePickerNavigationController&, const ContactPerson&)
    {
        return true;
    }
    // A number, an address or the birthday was picked; the identifier tells the value apart
    // (Contacts::valueWithIdentifier). Nothing further happens on a desktop either way.
    virtual bool peoplePickerNavigationControllerShouldContinueAfterSelectingPersonProperty(
        ABPeoplePickerNavigationController&, const ContactPerson&, ABPersonProperty, int)
    {
        return false;
    }
};

// The address book's people picker, presented modally: the people of Contacts::shared() by name
// ("通讯录", "取消" on the right), then the properties of the one picked that are displayed.
class ABPeoplePickerNavigationController : public UINavigationController {
public:
    ABPeoplePickerNavigationController();

    ABPeoplePickerNavigationControllerDelegate* peoplePickerDelegate() const
    {
        return delegate_.get();
    }
    void setPeoplePickerDelegate(ABPeoplePickerNavigationControllerDelegate* delegate)
    {
        delegate_.set(delegate);
    }
    const std::vector<ABPersonProperty>& displayedProperties() const { return displayed_; }
    void setDisplayedProperties(std::vector<ABPersonProperty> properties)
    {
        displayed_ = std::move(properties);
    }

    // What a tap on a person, a property row and the cancel button does.
    void pickPerson(size_t index);
    void pickProperty(const ContactPerson& person, ABPersonProperty property, int identifier);
    void cancel();

private:
    WeakDelegate<ABPeoplePickerNavigationControllerDelegate> delegate_;
    std::vector<ABPersonProperty> displayed_{
        ABPersonProperty::Phone, ABPersonProperty::Email, ABPersonProperty::Birthday};
};
