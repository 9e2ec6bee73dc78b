#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/View/StkAddBat.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <string>
#include <vector>

class UIActivityIndicatorView;
class UIAlertView;
class UIButton;
class UISegmentedControl;
class UIView;

// The own-stock editor "编辑自选" (slot 22): the own stocks as an always-editable table of name
// and code, 50 at a time with a load-more footer; rows are reordered, deleted, the whole list
// cleared after a question, and stocks added through the keypad search. Every change is made
// at once in the engine's own-stock list; the list is written to its file when the editor is
// left, and the own-stock screen then asks for its rows again.
//
// A row stands for its code: a delete or a move finds the code in the own-stock list, so the
// table and the list can never part and the wrong stock is never removed.
class StkAddBatController : public ViewBaseController,
                            public UITableViewDataSource,
                            public UITableViewDelegate {
public:
    static constexpr int kPageRows = 50;
    enum Segment { kAdd = 0, kClear = 1 };

    StkAddBatController();

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;

    // A stock the keypad added while the editor lay under it: its row at the top.
    void addSelfStock(const std::string& code, const std::string& name);
    // The footer shows while the own-stock list holds more codes than the table.
    void refreshFooterViewStatus();

    void responseSelfStock(const void*) override;
    void responseSecurityStatic(const void*) override;
    void responseSelfSelOperation(int32_t result) override;
    void responseNoData() override;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex) override;

    // Table.
    int numberOfRowsInSection(UITableView&, int) override { return int(array.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    bool canMoveRowAtIndexPath(UITableView&, NSIndexPath) override { return true; }
    void commitEditingStyle(
        UITableView& table, UITableViewCellEditingStyle style, NSIndexPath path) override;
    void moveRowAtIndexPath(UITableView& table, NSIndexPath from, NSIndexPath to) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

    // For tests and the tour.
    struct Row {
        std::string code, name;
    };
    const std::vector<Row>& rows() const { return array; }
    StkAddBat& table() const { return *sel_tableView; }
    UIButton& loadMoreButton() const { return *loadMoreBtn; }
    UIView& footer() const { return *footerView; }
    UISegmentedControl& addClearControl() const { return *segment; }
    void loadNextPageAction(UIControl&);

private:
    void segmentActionR(UIControl&);
    void clearAll();
    // The own-stock screen's list, emptied along with the own stocks.
    static void clearOwnStockScreen();

    std::shared_ptr<StkAddBat> sel_tableView;
    std::shared_ptr<UIView> footerView;
    std::shared_ptr<UIButton> loadMoreBtn;
    std::shared_ptr<UIActivityIndicatorView> m_activityV;
    std::shared_ptr<UISegmentedControl> segment;
    std::shared_ptr<UIAlertView> alertClear;
    std::vector<Row> array;
    std::string addSelfStkCode, addSelfStkName;
};
