#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/customerLabelCell.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextFieldDelegate.h"

#include <memory>
#include <string>

class QueryDataID;
class UIActivityIndicatorView;
class UIButton;
class UITextField;

// The security search: a code or the pinyin initials of a name typed into the field in the
// navigation bar ask the quote server for the matching securities at every keystroke; the
// table under it shows the engine's search list (the recently viewed securities while the
// field is empty). A row opens its chart, its button adds it to the own stocks; the return key
// runs a shortcut code or asks for the exact code, whose chart then opens by itself.
class KeypadController : public ViewBaseController,
                         public UITableViewDataSource,
                         public UITableViewDelegate,
                         public UITextFieldDelegate,
                         public customerLabelCellBtnOperation {
public:
    static constexpr int kMaxTypedCharacters = 6;
    // The exact code's wire field: nine bytes of GB18030 and a terminating zero.
    static constexpr std::size_t kExactCodeBytes = 9;

    KeypadController();
    ~KeypadController() override;

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void showSelfView() override;
    void removeSelfView() override;
    void showCloseKeyBoard(const Notification& notification) override;
    void hideCloseKeyBoard(const Notification& notification) override;
    void menuItemClick(CustomMenuView* menu, int index) override;

    bool textFieldShouldChangeCharactersInRange(
        UITextField& field, NSRange range, const std::string& replacement) override;
    bool textFieldShouldClear(UITextField& field) override;
    bool textFieldShouldReturn(UITextField& field) override;

    int numberOfRowsInSection(UITableView& table, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    std::string titleForHeaderInSection(UITableView& table, int section) override;
    double heightForRowAtIndexPath(UITableView& table, NSIndexPath path) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

    void cellLeftBtnClick(UIButton&) override {}
    void cellRightBtnClick(UIButton& button) override;

    void responseSecurityQuery(const void*) override { answerArrived(); }
    void responseSecurityStatic(const void*) override { answerArrived(); }
    void responseHistoryStock(const void*) override { answerArrived(); }
    void responseNoData() override;

    // The version and server information screen, made anew and presented over the keypad.
    void presentServerInformation();
    // Whether the own-stock list took an added code (a full list or a code already there
    // refuses it).
    enum class Added { Taken, Refused };
    // Every add is told to the own-stock screen just beneath the keypad, which then asks for
    // its rows again; the editor gains a row only for a code the list took.
    void tellScreenBeneathOfAddition(const QueryDataID& security, Added outcome);

    UITextField& field() const { return *displayTF; }
    UITableView& table() const { return *queryTable; }
    UIToolbar& bottomToolbar() const { return *toolbar2; }
    const UIButton& keyboardCloseButton() const { return *closeBtn; }
    bool isWaiting() const;

private:
    void resizeViews(UIInterfaceOrientation orientation);
    void closeAction(UIControl&);
    void cancel(UIControl&);
    void requestRecentlyViewed();
    void answerArrived();
    void sendExactCode(const std::string& typed);

    std::shared_ptr<UITextField> displayTF;
    std::shared_ptr<UITableView> queryTable;
    std::shared_ptr<UIActivityIndicatorView> m_activityV;
    std::shared_ptr<UIButton> closeBtn;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
};
