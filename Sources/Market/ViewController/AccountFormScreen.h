#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/ScreenId.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextFieldDelegate.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UITableViewCell;

// The base of the account and settings forms (login, phone binding, verification code,
// refresh rates, recommending a friend): one grouped table
// of rows the screen builds, the customer-service telephone, the button that closes the
// keyboard while it is up, and the bottom toolbar. Each row is either a view of the screen's own
// (under an optional title) or a link row that reports its selection.
class AccountFormScreen : public ViewBaseController,
                          public UITableViewDataSource,
                          public UITableViewDelegate,
                          public UITextFieldDelegate {
public:
    struct FormRow {
        std::string title;
        std::shared_ptr<UIView> content;  // none for a link row
        double height = 35;
    };
    struct FormSection {
        std::string title;
        std::vector<FormRow> rows;
    };

    void showCloseKeyBoard(const Notification& notification) override;
    void hideCloseKeyBoard(const Notification& notification) override;
    bool textFieldShouldReturn(UITextField& field) override;

    int numberOfSectionsInTableView(UITableView& table) override;
    int numberOfRowsInSection(UITableView& table, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    std::string titleForHeaderInSection(UITableView& table, int section) override;
    bool canEditRowAtIndexPath(UITableView&, NSIndexPath) override { return false; }
    double heightForRowAtIndexPath(UITableView& table, NSIndexPath path) override;
    std::optional<NSIndexPath> willSelectRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

    UITableView* formTable() const { return table_.get(); }
    UIButton* closeButton() const { return closeBtn.get(); }
    UIButton* telephoneButton() const { return telButton_.get(); }

protected:
    // The screen view (the application frame) with the table over the screen bounds, the
    // hidden keyboard-closing button and the chrome; titled both ways.
    void buildForm(const std::string& title, std::vector<FormSection> sections,
        const ScreenChrome& chrome = kFormChrome);
    // The tool bar and the search button.
    static const ScreenChrome kFormChrome;
    // The telephone button and the "客服电话" label, inside the table.
    void addServiceTelephone(const Rect& buttonFrame, const Rect& labelFrame, const UIFont& font);
    // The views of the form that take text, which give up the keyboard together.
    virtual std::vector<UIView*> formFields() const = 0;
    // A link row was chosen.
    virtual void linkSelected(NSIndexPath) {}
    void endEditing();
    // Shows an alert with one button; the screen keeps it, so answers can be told apart by it.
    std::shared_ptr<UIAlertView> showNotice(const std::string& title, const std::string& message,
        const std::string& button, UIAlertViewDelegate* delegate, int tag = 0);
    // The parts of the binding forms: a rounded number-pad field that clears when editing
    // begins, a row of a bold caption and that field, a rounded button alone in its row, and a
    // row of hint lines.
    std::shared_ptr<UITextField> makeNumberField(const Rect& frame);
    static std::shared_ptr<UIView> captionedRow(
        const std::string& caption, const std::shared_ptr<UIView>& field);
    static std::shared_ptr<UIButton> makeActionButton(const std::string& title, const Rect& frame);
    static std::shared_ptr<UIView> buttonRow(const std::shared_ptr<UIButton>& button);
    static std::shared_ptr<UIView> hintRow(const Rect& rowFrame, double height,
        const std::string& text, TextAlignment alignment = TextAlignment::Left);
    // Opens the screen of the slot after this one is popped without animation.
    static void replaceTopWith(ScreenId slot);

private:
    const FormRow* rowAt(NSIndexPath path) const;
    void closeAction(UIControl&);
    void telAction(UIControl&);

    std::vector<FormSection> sections_;
    std::vector<std::vector<std::shared_ptr<UITableViewCell>>> cells_;
    std::shared_ptr<UITableView> table_;
    std::shared_ptr<UIButton> closeBtn;
    std::shared_ptr<UIButton> telButton_;
};
