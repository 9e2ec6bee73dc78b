/*
 * Builds the people picker as a navigation stack of button lists. The root lists the people; a tap
 * runs the row's closure, which asks the delegate and pushes a second list with that person's
 * values, and a tap there reports the value to the delegate. The picker does not dismiss itself:
 * after a value or a cancel, that is left to the delegate.
 */
#include "UIKit/ABPeoplePickerNavigationController.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>
#include <functional>

namespace {

constexpr double kRowHeight = 44;

struct Row {
    std::string text;
    std::function<void()> picked;
};

// A screen of rows one under another, each a button that spans the width.
class RowsScreen : public UIViewController {
public:
    RowsScreen(std::string title, std::vector<Row> rows)
        : rows_(std::move(rows))
    {
        setTitle(std::move(title));
    }
    // Before the view is loaded.
    void setRows(std::vector<Row> rows) { rows_ = std::move(rows); }

protected:
    void loadView() override
    {
        auto root = std::make_shared<UIView>(Rect{0, 0, 320, 416});
        root->setBackgroundColor(UIColor::white());
        root->setAutoresizingMask(
            UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        for (size_t i = 0; i < rows_.size(); ++i) {
            // One point short of the row's height, so the white root shows as a line between rows:
            // row 2 starts at 88 and ends at 131.
            auto button =
                std::make_shared<UIButton>(Rect{12, double(i) * kRowHeight, 308, kRowHeight - 1});
            button->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
            button->setTitle(rows_[i].text, UIControlStateNormal);
            button->setTitleColor(UIColor::black(), UIControlStateNormal);
            button->setBackgroundColor({0.96f, 0.97f, 0.98f, 1});
            button->titleLabel().setTextAlignment(TextAlignment::Left);
            // The row is looked up by index at the tap, so `rows_` must keep its order and length
            // once the buttons exist.
            button->addTarget(
                lifetime(), [this, i](UIControl&) { rows_[i].picked(); },
                UIControlEventTouchUpInside);
            root->addSubview(button);
        }
        setView(root);
    }

private:
    std::vector<Row> rows_;
};

std::string labelled(const ContactValue& value)
{
    return (value.label.empty() ? std::string() : value.label + "  ") + value.value;
}

}  // namespace

// The base class needs its root screen before the rows' closures can capture this picker, so the
// list starts empty and is filled here, ahead of its view being loaded.
ABPeoplePickerNavigationController::ABPeoplePickerNavigationController()
    : UINavigationController(std::make_shared<RowsScreen>("通讯录", std::vector<Row>{}))
{
    std::vector<Row> rows;
    const auto& people = Contacts::shared().people();
    for (size_t i = 0; i < people.size(); ++i) {
        rows.push_back({people[i].name, [this, i] { pickPerson(i); }});
    }
    auto* list = static_cast<RowsScreen*>(topViewController());
    list->setRows(std::move(rows));
    auto cancelItem = std::make_shared<UIBarButtonItem>("取消", UIBarButtonItemStyle::Bordered);
    cancelItem->setTarget(lifetime(), [this](UIBarButtonItem&) { cancel(); });
    list->navigationItem().setRightBarButtonItem(cancelItem);
}

void ABPeoplePickerNavigationController::pickPerson(size_t index)
{
    const auto& people = Contacts::shared().people();
    // The row kept only an index from when the picker was built; the list is read afresh here, so
    // an index past its end does nothing.
    if (index >= people.size()) {
        return;
    }
    // A copy, which the row closures below copy again: the pushed screen does not depend on the
    // address book's own list.
    const ContactPerson person = people[index];
    ABPeoplePickerNavigationControllerDelegate* delegate = delegate_.get();
    if (delegate != nullptr &&
        !delegate->peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
            *this, person)) {
        return;
    }
    // Read at each pick, so a change to the displayed properties affects the next person picked,
    // not a screen already pushed. Rows come as phones, emails, birthday whatever the order in
    // `displayed_`, and a property listed twice adds its rows once.
    const auto shows = [this](ABPersonProperty p) {
        return std::find(displayed_.begin(), displayed_.end(), p) != displayed_.end();
    };
    std::vector<Row> rows;
    const auto addValues = [&](const std::vector<ContactValue>& values, ABPersonProperty property) {
        for (const ContactValue& value : values) {
            rows.push_back({labelled(value), [this, person, property, id = value.identifier] {
                                pickProperty(person, property, id);
                            }});
        }
    };
    if (shows(ABPersonProperty::Phone)) {
        addValues(person.phones, ABPersonProperty::Phone);
    }
    if (shows(ABPersonProperty::Email)) {
        addValues(person.emails, ABPersonProperty::Email);
    }
    if (shows(ABPersonProperty::Birthday) && !person.birthday.empty()) {
        // A person has a single birthday, so there is no identifier to tell values apart and 0 is
        // passed.
        rows.push_back({"生日  " + person.birthday,
            [this, person] { pickProperty(person, ABPersonProperty::Birthday, 0); }});
    }
    pushViewController(std::make_shared<RowsScreen>(person.name, std::move(rows)), true);
}

void ABPeoplePickerNavigationController::pickProperty(
    const ContactPerson& person, ABPersonProperty property, int identifier)
{
    // The delegate may dismiss the picker and drop the last other reference to it; this one keeps
    // it alive until the call returns.
    const auto keep = weak_from_this().lock();
    if (ABPeoplePickerNavigationControllerDelegate* delegate = delegate_.get()) {
        delegate->peoplePickerNavigationControllerShouldContinueAfterSelectingPersonProperty(
            *this, person, property, identifier);
    }
}

void ABPeoplePickerNavigationController::cancel()
{
    // Held for the same reason as in `pickProperty`: cancelling is where a delegate usually lets
    // go of the picker.
    const auto keep = weak_from_this().lock();
    if (ABPeoplePickerNavigationControllerDelegate* delegate = delegate_.get()) {
        delegate->peoplePickerNavigationControllerDidCancel(*this);
    }
}
