#pragma once

#include "Market/CustomClasses/ScreenConfiguration.h"
#include "Market/CustomClasses/TitleViewController.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIDelegate.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIViewController.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class UITableViewBaseController;

// A row's item: a text shown as it is, or a screen whose current title is shown.
using TableItem = std::variant<std::string, std::shared_ptr<UIViewController>>;
std::string titleOfTableItem(const TableItem& item);

// What a table screen's owner hears: a row touched, the screen about to fill or mark its rows,
// the save button touched.
class TableOperation : public UIDelegate {
public:
    virtual void onClicked(UITableViewBaseController& screen, NSIndexPath selidx) = 0;
    virtual void datainit(UITableViewBaseController& screen) = 0;
    virtual void saveData(UITableViewBaseController& screen) = 0;
};

// The base of the settings-style table screens: a titled screen whose one table shows rows
// given as an item and a detail text. What a touched row means is its owner's business
// (TableOperation); the base shows rows and reports touches and the save button.
//
// The table made by loadView stays the screen's for its whole life, background trips included,
// so an owner may refill and reload it while the screen is off the navigation stack.
class UITableViewBaseController : public UIViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public ScreenConfiguration {
public:
    explicit UITableViewBaseController(const std::string& title);
    ~UITableViewBaseController() override;

    // For the next loadView: the table's style, frame and, plain tables only, colours.
    void setUITableViewStyle(UITableViewStyle style) { cur_tableStyle = style; }
    void setUITableViewFrame(const Rect& frame) { cur_rect = frame; }
    void setUItableBackgroundColor(const UIColor& color) { cur_color = color; }
    void setUItableSeparatorColor(const UIColor& color) { cur_sepClr = color; }
    // For the next drawing of rows.
    void setSubjectTitleColor(const UIColor& color) { subjectFontClr = color; }
    void setDetailTitleColor(const UIColor& color) { detailFontColor = color; }
    void setSubjectTitleFont(const UIFont& font) { subjectInfoFont = font; }
    void setDetailTitleFont(const UIFont& font) { detailInfoFont = font; }
    void setUITableRowHeight(int height) { cur_rowHeight = height; }
    // The accessory of plain rows that hold a screen (the settings table gives it to every row).
    void setUITableCellAccessoryType(UITableViewCellAccessoryType type) { cur_cellStyle = type; }
    // Rows as subject-over-detail cells instead of plain ones.
    void setDetailLabelInformation(bool shown) { isShowDetailLabel = shown; }
    void attach(TableOperation* operation) { operation_.set(operation); }
    // The kind of list (the screen manager sets it), which names the screen as it appears;
    // without one the screen keeps the title it was made with.
    void setViewType(int32_t type) override { viewType_ = type; }
    std::optional<int> viewType() const { return viewType_; }

    void addTableItem(TableItem item, std::string detail);
    virtual void removeallitem();
    void removeDictionaryData();
    void flush();
    int itemCount() const { return int(tableitem.size()); }

    // The row's title text; none outside the rows.
    std::optional<std::string> getitemTitle(int row) const;
    // The first visible cell whose text is the given one.
    UITableViewCell* getCellObj(const std::string& text);
    void setOffset(Point offset, bool animated);
    // The "保存" button at the right of the navigation bar; it reports saveData.
    void showRightBarButtonSaveItem();
    // "查询" at the right of the navigation bar: the keypad search.
    void showRightBarButtonSearchItem();
    void saveAction();

    // The table while the view is loaded, else null.
    UITableView* table() const { return uitable.get(); }

    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(UITableView& table, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

protected:
    void loadView() override;

    TableOperation* operation() const { return operation_.get(); }
    const std::vector<TableItem>& items() const { return tableitem; }
    int rowHeight() const { return cur_rowHeight; }
    UITableViewCellAccessoryType rowAccessory() const { return cur_cellStyle; }

private:
    void showRightBarButton(const std::string& title, UIControl::Action action);
    std::shared_ptr<UITableViewCell> detailCell(UITableView& table, int row);
    std::shared_ptr<UITableViewCell> plainCell(UITableView& table, int row);
    void didEnterBackground();

    std::shared_ptr<UITableView> uitable;
    std::vector<TableItem> tableitem;
    std::vector<std::string> detailtext;
    UITableViewStyle cur_tableStyle = UITableViewStyle::Grouped;
    Rect cur_rect;
    UIColor cur_color = UIColor::white();
    UIColor cur_sepClr{0.5f, 0.5f, 0.5f, 1};
    UIColor subjectFontClr = UIColor::black();
    UIColor detailFontColor = UIColor::black();
    UIFont subjectInfoFont = UIFont::boldSystem(19);
    UIFont detailInfoFont = UIFont::system(14);
    int cur_rowHeight = 44;
    UITableViewCellAccessoryType cur_cellStyle =
        UITableViewCellAccessoryType::DetailDisclosureButton;
    bool isShowDetailLabel = false;
    std::optional<int> viewType_;
    std::string createdTitle_;
    std::shared_ptr<TitleViewController> titleC_;
    WeakDelegate<TableOperation> operation_;
};
