#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextFieldDelegate.h"

#include <memory>
#include <string>
#include <vector>

class UIAlertView;
class UITextField;

// The service screen of versions and servers, presented modally from the keypad: the server in
// use, the account's number and name, the version and build day, and the stored quote servers,
// each of which a tap lets the user replace (the stored list changes, the open connection not).
class SoftwareInfomation : public ViewBaseController,
                           public UITableViewDataSource,
                           public UITableViewDelegate,
                           public UITextFieldDelegate {
public:
    static constexpr int kSaveButton = 0;
    // The port field takes five characters; deleting or replacing one is always allowed.
    static constexpr std::size_t kPortFieldBytes = 4;

    SoftwareInfomation();

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(UITableView& table, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    double heightForRowAtIndexPath(UITableView& table, NSIndexPath path) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

    void willPresentAlertView(UIAlertView& alertView) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;

    bool textFieldShouldChangeCharactersInRange(
        UITextField& field, NSRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& field) override;

    const std::vector<std::string>& rows() const { return listArray; }
    UITableView& table() const { return *listRowView; }
    UITextField& addressField() const { return *txtAddress; }
    UITextField& portField() const { return *txtPort; }

private:
    void loadData();
    void replaceSelectedServer();
    void closeKeyboard();
    void doBack(UIControl&);

    std::shared_ptr<UITextField> txtAddress;
    std::shared_ptr<UITextField> txtPort;
    std::shared_ptr<UITableView> listRowView;
    std::vector<std::string> listArray;
    std::shared_ptr<UIAlertView> alert;
    int curSelIndex = -1;
    // The index of the first server row.
    std::size_t firstServerRow = 0;
};
