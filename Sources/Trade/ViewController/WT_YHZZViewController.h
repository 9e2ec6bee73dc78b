#pragma once

#include "Trade/View/CustomComboBox.h"
#include "Trade/View/DatePickerView.h"
#include "Trade/ViewController/WTViewBaseController.h"
#include "UIKit/UITextFieldDelegate.h"

#include <array>
#include <memory>

class UISegmentedControl;
class UITextField;
class WTListViewBase;

// The bank-futures transfer screen ("银期转账"): three forms under a segmented control, the
// transfer (direction, bank, fund and bank passwords, amount), the bank balance query (bank,
// bank password) and the transfer records of a date range. The system trades nothing: the choice
// lists hold placeholder items, "确认转账" and "查 询" change nothing and the record list stays
// empty. Leaving the screen empties every field, choice and date text, so no password outlives
// the visit.
class WT_YHZZViewController : public WTViewBaseController,
                              public customComboBoxSelcet,
                              public UITextFieldDelegate,
                              public DatePickerViewOperation {
public:
    enum Segment { kTransfer = 0, kBalance = 1, kRecords = 2 };
    enum FieldTag { kFundPwdTag = 1, kBankPwdTag = 2, kAmountTag = 3, kBalanceBankPwdTag = 21 };
    enum ButtonTag { kTransferTag = 10, kQueryTag = 20, kDatesTag = 30 };

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    void showCloseKeyBoard(const Notification&) override;
    void hideCloseKeyBoard(const Notification&) override;

    // Shows the segment's form, closing the keyboard and the date panels first.
    void loadViewByIndex(int index);

    void comboxClick(CustomComboBox& box, UIButton& sender) override;
    void comboxSelect(CustomComboBox& box, const std::string& title) override;
    void DatePickerVierClick(DatePickerView& field) override;
    bool textFieldShouldChangeCharactersInRange(
        UITextField& field, NSRange range, const std::string& text) override;
    bool textFieldShouldReturn(UITextField& field) override;

    UISegmentedControl& segments() const { return *m_segmentedControl_; }
    UIView& segView(Segment segment) const { return *segViews_[std::size_t(segment)]; }
    CustomComboBox& comboBoxDirect() const { return *comboBoxDirect_; }
    CustomComboBox& comboBoxBank() const { return *comboBoxBank_; }
    CustomComboBox& comboBoxBankYECX() const { return *comboBoxBankYECX_; }
    UITextField& txtZJPwd() const { return *txtZJPwd_; }
    UITextField& txtBankPwd() const { return *txtBankPwd_; }
    UITextField& txtTotal() const { return *txtTotal_; }
    UITextField& txtBankPwdYECX() const { return *txtBankPwdYECX_; }
    DatePickerView& txtBgnDate() const { return *txtBgnDate_; }
    DatePickerView& txtEndDate() const { return *txtEndDate_; }
    WTListViewBase& listView() const { return *listView_; }

private:
    void loadYQZZView(UIView& container);
    void loadYECXView(UIView& container);
    void loadZZJLView(UIView& container, const Rect& screen);
    std::shared_ptr<CustomComboBox> addComboBox(UIView& container, double y);
    std::shared_ptr<UITextField> addField(UIView& container, double y, int tag, bool secure);
    void addCaption(UIView& container, const Rect& frame, const std::string& text);
    void addButton(UIView& container, const Rect& frame, const std::string& title, int tag);
    void segmentAction(UIControl&);
    void btnAction(UIControl& sender);
    void changeNextTextField(int tag);
    void endEditing();
    void closeDatePanels();

    std::shared_ptr<UISegmentedControl> m_segmentedControl_;
    std::array<std::shared_ptr<UIView>, 3> segViews_;
    std::shared_ptr<CustomComboBox> comboBoxDirect_;
    std::shared_ptr<CustomComboBox> comboBoxBank_;
    std::shared_ptr<CustomComboBox> comboBoxBankYECX_;
    std::shared_ptr<UITextField> txtZJPwd_;
    std::shared_ptr<UITextField> txtBankPwd_;
    std::shared_ptr<UITextField> txtTotal_;
    std::shared_ptr<UITextField> txtBankPwdYECX_;
    std::shared_ptr<DatePickerView> txtBgnDate_;
    std::shared_ptr<DatePickerView> txtEndDate_;
    std::shared_ptr<WTListViewBase> listView_;
};
