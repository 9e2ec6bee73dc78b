#pragma once

#include "Market/CustomClasses/CommentaryPopUp.h"
#include "Market/CustomClasses/GridRecords.h"
#include "Market/CustomClasses/ListViewAnimation.h"
#include "Market/CustomClasses/MYUITableView.h"
#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIToolbar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class StockList;

// Where a page turn stands: idle, the previous or the next page loading (the rows held past
// that edge so its indicator stays in view), or a page arrived (the rows held at the top until
// the movement comes to rest).
enum class FlipPage { Idle = 0, LoadingPrevious = 1, LoadingNext = 2, Arrived = 4 };

// The quote grid under every quote list: a header row over rows of securities, the first
// column (name over code) fixed, the value columns and their headers scrolling sideways
// together, all rows scrolling vertically together. Column headers sort (a tap asks for the
// list in a new order), pulls past the top or bottom edge turn pages, and a tap on a row picks
// it for the owning screen.
//
// Both tables hold every row but are only as tall as the visible strip: they follow the outer
// scroller, so only the rows in sight have cells and a list of 1,000 rows costs what 12 do.
//
// List views derive from it: they fill m_Fields (buildListHeader) and m_rows (FillRows) from
// the engine's records and send the list requests; the grid lays out, draws and reacts.
class ScrollTableListViewBase : public ViewBase,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public tableViewRowTouchProcess {
public:
    static constexpr int kTitleRowHeight = 35;
    // How far past an edge the rows must be pulled to turn the page, and the indicators' height.
    static constexpr int kPullDistance = 44;
    // The step between the rows the indicators name, whatever the page size.
    static constexpr int kIndicatorStep = 20;

    ScrollTableListViewBase(const Rect& frame, ViewBaseController* controller);
    ~ScrollTableListViewBase() override;

    // --- What list views supply -------------------------------------------------------------
    // Fills m_Fields: field 0 for the first column, then one per value column.
    virtual void buildListHeader() {}
    // Rebuilds m_rows from the engine's records, one cell per column.
    virtual void FillRows() {}
    // The one path by which header taps and page turns ask for data. The grid's own version
    // empties the engine's request queue and forgets the picked row; overrides call it first.
    virtual void requestListData(int listId, int typeId, int direction, int pos, int num);
    // Re-sends the current list request for a timed refresh.
    virtual void refresh(int, int, int, int, int) {}
    virtual void pageUp();
    virtual void pageDown();
    virtual int getCanShowRowCount() const;
    virtual std::string getTitleName() const;
    virtual void setFirstColTitle(const std::string& title) { m_Name->setText(title); }
    virtual void setcolcount();
    // Lays out the header and rebuilds its buttons.
    virtual void reloadTitle();
    // The fixed first column's width in the header and the body: by list id here.
    virtual int firstColumnWidth() const { return getonecolWidth(false); }
    // The width of the value columns together, in the header strip and (at least the strip
    // beside the first column) in the body: one equal share per column here.
    virtual int valueColumnsWidth() const;
    // Where a header button of a value column (from 1) stands in the header strip and how wide
    // it is: the columns side by side in equal shares here.
    struct ColumnSpan {
        double x;
        double width;
    };
    virtual ColumnSpan headerColumnSpan(int column) const;
    // The shade behind a row's cells: none here, the grid's background shows through.
    virtual UIColor rowColour(int) const { return UIColor::clear(); }
    // Whether the separator strip lies over the top of the first row: it does here.
    virtual bool hasFirstRowSeparator() const { return true; }

    // --- Layout and display -----------------------------------------------------------------
    // Lays out the body for the rows and page state; the tables reload on the next turn of
    // the run loop.
    void reloadContents();
    void refreshDisplay();
    void clearViewData() override;
    // Forgets the page, order and pick and scrolls back to the top; the rows stay.
    void reset() override;
    void setViewType(int type) { viewType = type; }
    void setEnableDetailInfo(bool enable) { isDetailIfotype = enable; }
    void setSelEnable(bool enable) { isSelEnable = enable; }
    void setOneColAlignment() { ONECOLALIGNMENT = TextAlignment::Left; }
    void setHiddenTitle(bool hidden);
    // Lets both scrollers delay and cancel their contents' touches and take touches alone.
    void setRScrollVProperty();
    void setViewTitle(const std::string& title);
    void setRtList(const Rect& rect) { rtList = rect; }
    const Rect& getRtList() const { return rtList; }

    int getTitleRowHeight() const { return kTitleRowHeight; }
    int getRowHeight() const;
    // The first column's width: from field 0 when asked so (4 characters without fields),
    // else by list id.
    int getonecolWidth(bool fromField) const;
    // A value column's width: -1 shares the device screen's width among LISTVIEW_COLCOUNT
    // columns; an index takes that field's width (4 characters past the fields).
    int getcolWidth(int index) const;
    static int getDspFieldCount(const std::vector<int>& shown);
    int getTableRowCount() const { return int(m_rows.size()); }
    // The row at an index, or null when there is no such row.
    std::shared_ptr<ITEM_ROW> getCurSelRow(int index) const;

    // --- Sorting ----------------------------------------------------------------------------
    // Marks the columns whose sort id matches in the direction, every other column unmarked.
    void setListHeaderState(int typeId, int direction);
    // The rows in the grid's order, or none for a sort id only the server sorts by.
    std::optional<std::vector<std::shared_ptr<StockList>>> sortArrayInLocal(
        const std::vector<std::shared_ptr<StockList>>& rows) const;

    // --- Paging -----------------------------------------------------------------------------
    // Where the page before or after the one starting at `pos` starts in a list of `count`
    // rows, `page` rows a page: before the first page is the last (partial) one, after the last
    // the first.
    static int previousPageStart(int pos, int page, int count);
    static int nextPageStart(int pos, int page, int count);
    // The first row and the row after the last that the previous (top) or next page holds.
    int calcStartPos(bool top) const;
    int calcEndPos(bool top) const;
    void reCalcAnimationPos(const Rect& rect);

    // --- Touches, trading windows and the commentary ----------------------------------------
    // Whether the list is within its trading window at the local time now.
    bool checkIsUpdateStatus() const;
    void didSelectRow(NSIndexPath path);
    void removeHighlightRow(NSIndexPath path);
    void responseUpdate(const void* tick) override;
    void responseStockRelInfo(const void*) override;

    // Table data source and delegate (both tables), scrolling (all three scrollers).
    int numberOfRowsInSection(UITableView&, int) override { return getTableRowCount(); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    double heightForRowAtIndexPath(UITableView&, NSIndexPath) override { return getRowHeight(); }
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void tableViewRowTouchBeginAtIndexPath(MYUITableView& table, NSIndexPath path) override;
    void tableViewRowTouchMoveAtIndexPath(MYUITableView& table, NSIndexPath path) override;
    void tableViewRowTouchEndAtIndexPath(MYUITableView& table, NSIndexPath path) override;

protected:
    // For buildListHeader: a column with its header text, colour and sort id.
    void addField(std::string title, const UIColor& colour, int sortId);
    // For FillRows: a row standing for a security, with one empty cell per column.
    std::shared_ptr<ITEM_ROW> makeRow(std::string code, std::string name) const;

    std::vector<std::shared_ptr<FIELD>> m_Fields;
    std::vector<std::shared_ptr<ITEM_ROW>> m_rows;
    int m_row = 0;         // list id
    int m_property = 0;    // column mask, kept for the list views
    int m_typeid = 0;      // sort id
    int m_direct = 0;      // sort direction, 0 or 1
    int m_pos = 0;         // first row of the page shown
    int m_num = 0;         // rows asked for
    int m_stockcount = 0;  // rows of the whole list
    FlipPage m_FlipPageType = FlipPage::Idle;
    int viewType = 0;
    int LISTVIEW_ROWCOUNT = 8;
    int LISTVIEW_COLCOUNT = 3;
    TextAlignment ONECOLALIGNMENT = TextAlignment::Left;
    int m_rowidx = -1;  // the row picked last
    bool isDetailIfotype = true;
    bool isSelEnable = true;

    // The views, for list views that lay out further.
    UIToolbar& headerBar() const { return *m_titleToolBar; }
    UIScrollView& outerScroller() const { return *m_LScrollV; }
    UIScrollView& valueScroller() const { return *m_RScrollV; }
    UIScrollView& headerStrip() const { return *m_TitleViewR; }
    UIView& firstColumnHeader() const { return *m_TitleViewL; }
    MYUITableView& firstColumnTable() const { return *m_LTableV; }
    MYUITableView& valueTable() const { return *m_RTableV; }
    ListViewAnimation& topIndicator() const { return *m_topLVA; }
    ListViewAnimation& bottomIndicator() const { return *m_bottomLVA; }
    const std::vector<std::shared_ptr<UIButton>>& headerButtons() const { return m_btnArray; }
    UILabel& firstColumnTitle() const { return *m_Name; }

private:
    int contentHeight() const;
    int valueWidth() const;
    int visibleHeight() const;
    bool isPulledPastBottom() const;
    bool isPulledPastTop() const;
    // Keeps both tables over the visible strip of the outer scroller.
    void followOuterScroll();
    void queueRefreshDisplay();
    void layoutIndicators(int height);
    // The indicators' arrows and prompts for how far the rows are pulled.
    void showPullState();
    // Keeps the rows where the page-flip state holds them.
    void holdRows();
    void clearHeaderTitle();
    void addHeaderColItemInfo();
    std::shared_ptr<UIButton> makeSortColumnButton(const FIELD& field, int column) const;
    std::shared_ptr<UIButton> makePlainColumnButton(const FIELD& field, int column) const;
    void titleAction(UIControl& button);
    void highlightRow(std::optional<int> row);
    std::shared_ptr<UITableViewCell> firstColumnCell(UITableView& table, NSIndexPath path);
    std::shared_ptr<UITableViewCell> valueCell(UITableView& table, NSIndexPath path);
    void rememberSectorName(const ITEM_ROW& row);

    std::shared_ptr<UIToolbar> m_titleToolBar;
    std::shared_ptr<UIScrollView> m_TitleViewR;
    std::shared_ptr<UIView> m_TitleViewL;
    std::shared_ptr<UILabel> m_Name;
    std::shared_ptr<UIScrollView> m_LScrollV;
    std::shared_ptr<UIScrollView> m_RScrollV;
    std::shared_ptr<MYUITableView> m_LTableV;
    std::shared_ptr<MYUITableView> m_RTableV;
    std::shared_ptr<UIImageView> m_fistRowSepView;
    std::shared_ptr<ListViewAnimation> m_topLVA;
    std::shared_ptr<ListViewAnimation> m_bottomLVA;
    std::vector<std::shared_ptr<UIButton>> m_btnArray;
    CommentaryPopUp commentary{*this};
    Rect rtList;
    bool refreshQueued_ = false;
};
