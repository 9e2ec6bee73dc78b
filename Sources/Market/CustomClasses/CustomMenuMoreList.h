#pragma once

#include "UIKit/UITableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIButton;

// The list of a grid menu's items that do not fit its twelve cells: a panel with a close
// button over a table of icon-and-title rows. The menu fills it and moves it; the list only
// reports the row picked (counted from its first row) and the close button.
class CustomMenuMoreList : public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr double kRowHeight = 40;
    static constexpr double kCloseBarHeight = 30;
    // Rows in sight before the table scrolls.
    static constexpr int kVisibleRows = 5;

    struct Item {
        std::string title;
        std::optional<std::string> iconName;
    };

    CustomMenuMoreList(std::function<void(int row)> picked, std::function<void()> closed);

    void setItems(std::vector<Item> items);
    const std::vector<Item>& items() const { return items_; }
    // Sizes the panel for the rows at the given width (its origin stays).
    void sizeToWidth(double width);
    const std::shared_ptr<UIView>& panel() const { return panel_; }
    UITableView& table() const { return *table_; }
    UIButton& closeButton() const { return *closeBtn_; }

    int numberOfRowsInSection(UITableView&, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    double heightForRowAtIndexPath(UITableView&, NSIndexPath) override { return kRowHeight; }
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

private:
    std::vector<Item> items_;
    std::function<void(int row)> picked_;
    std::shared_ptr<UIView> panel_;
    std::shared_ptr<UITableView> table_;
    std::shared_ptr<UIButton> closeBtn_;
};
