#pragma once

#include "UIKit/UIDelegate.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CustomComboBox;
class UIButton;
class UIControl;
class UILabel;

// What a combo box tells its owner: the button was tapped (after the list opened or closed), and
// a row was chosen (before the list closes).
class customComboBoxSelcet : public UIDelegate {
public:
    virtual void comboxClick(CustomComboBox& box, UIButton& sender) = 0;
    virtual void comboxSelect(CustomComboBox& box, const std::string& title) = 0;
};

// A drop-down choice: a rounded grey button with a "▼" at its right end whose tap opens (or
// closes) a table of the item titles in the box's superview, where the owner has framed it. The
// box keeps no choice of its own: the owner decides what a chosen title means, and writes it into
// `strTitle` and the button when it wants it shown.
class CustomComboBox : public UIView, public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit CustomComboBox(const Rect& frame);

    void attach(customComboBoxSelcet* operation) { operation_.set(operation); }
    // Closes the list, when it is open.
    void closeList();
    bool isListOpen() const { return tblV_->superview() != nullptr; }

    UIButton& btnResponse() const { return *btnResponse_; }
    UILabel& labelTag() const { return *labelTag_; }
    UITableView& tblV() const { return *tblV_; }
    const std::string& strTitle() const { return strTitle_; }
    void setStrTitle(const std::string& title) { strTitle_ = title; }
    void setContentArray(std::optional<std::vector<std::string>> items)
    {
        contentArray_ = std::move(items);
    }
    void setTblItemHeight(int height) { tblItemHeight_ = height; }

    int numberOfRowsInSection(UITableView&, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    double heightForRowAtIndexPath(UITableView&, NSIndexPath) override { return tblItemHeight_; }
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

private:
    void btnAction(UIControl&);

    int fontSize_ = 15;
    int tblItemHeight_ = 35;
    std::string strTitle_;
    std::optional<std::vector<std::string>> contentArray_;
    std::shared_ptr<UIButton> btnResponse_;
    std::shared_ptr<UILabel> labelTag_;
    std::shared_ptr<UITableView> tblV_;
    WeakDelegate<customComboBoxSelcet> operation_;
};
