#pragma once

#include "Trade/ViewController/WTViewBaseController.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <string>
#include <vector>

// The deal report ("成交回报"): one report text per row, rows in two alternating shades. No part
// of the system gives it reports, so it shows an empty table unless a caller sets them.
class WT_CJHBViewController : public WTViewBaseController,
                              public UITableViewDataSource,
                              public UITableViewDelegate {
public:
    static constexpr double kRowHeight = 60;

    void loadSelfView() override;

    // The report texts, shown from the next reload of the table.
    void setArray(std::vector<std::string> reports) { array_ = std::move(reports); }
    const std::vector<std::string>& array() const { return array_; }
    const std::shared_ptr<UITableView>& tableV() const { return tableV_; }

    int numberOfRowsInSection(UITableView&, int) override { return int(array_.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    double heightForRowAtIndexPath(UITableView&, NSIndexPath) override { return kRowHeight; }
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

private:
    std::shared_ptr<UITableView> tableV_;
    std::vector<std::string> array_;
};
