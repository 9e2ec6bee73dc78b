#pragma once

#include "Market/CustomClasses/ScrollTableListViewBase.h"
#include "Market/View/QuoteListColumns.h"

#include <cstdint>
#include <optional>
#include <string>

class StockList;

// The quote grid of the ranking and quote list screen. The list kind (the screen id the screen
// was opened with, handed in as the grid's view type) decides the columns; the list id (m_row)
// the market within the kind. Rows come from the engine's last list answer.
//
// Three ways of paging: most lists ask the server for each page; the national index list (101)
// holds all its rows and pages through them (offsetpos); the own-stock (107) and recently viewed
// (106) lists fetch their first 100 rows at once and show 20 at a time (selfStk_offsetpos).
//
// Split: this file the header and the rows (the column tables are `QuoteListColumns`),
// `StockListView+Paging.cpp` the requests, pages, answers and refreshes.
class StockListView : public ScrollTableListViewBase {
public:
    static constexpr int kRowsPerPage = 20;
    // The own-stock and recently viewed rows fetched at once.
    static constexpr int kOwnStockWindow = 100;

    // The column family of a list kind (and of the two list ids the kind may stand for).
    static QuoteListColumnSet columnSetOf(int viewType);

    StockListView(const Rect& frame, ViewBaseController* controller);

    // --- Columns and rows -------------------------------------------------------------------
    void buildListHeader() override;
    void FillRows() override;
    int getCanShowRowCount() const override { return kRowsPerPage; }
    // The screen title of the kind; empty means the list's own name.
    void setTitleName(const std::string& title) { titleName = title; }
    // The screen title with the page counter ("沪深股市 2 / 57"), the plain title on one page.
    std::optional<std::string> getTitle() const override;
    void reloadTableData();

    // --- Requests, pages, answers (StockListView+Paging.cpp) ----------------------------------
    void requestListData(int listId, int typeId, int direction, int pos, int num) override;
    void requestNormalList(int listId, int typeId, int direction, int pos, int num);
    void requestJDTJList(int listId, int typeId, int direction, int pos, int num);
    void pageUp() override { turnPage(false); }
    void pageDown() override { turnPage(true); }
    // The offsets back to the first row, and no list answered since: the screen calls it when
    // it drops its list or starts another.
    void clearOffset();
    // Takes the list, mask and order of the last request from the engine and rebuilds the header.
    void setRequestParameters();
    void responseList(int32_t) override;
    // One refresh group: the list (and, for the important indexes, their figures) again.
    void refresh(int listId, int typeId, int direction, int pos, int num) override;
    void responseUpdate(const void* tick) override;

    // --- What the screen sets and reads -----------------------------------------------------
    int viewKind() const { return viewType; }
    int listId() const { return m_row; }
    void setListId(int listId) { m_row = listId; }
    void setSortOrder(int typeId, int direction);
    int sortId() const { return m_typeid; }
    int sortDirection() const { return m_direct; }
    void setFieldMask(int mask) { m_property = mask; }
    int fieldMask() const { return m_property; }
    int rowCount() const { return m_stockcount; }
    int pagePosition() const { return m_pos; }
    int selectedRow() const { return m_rowidx; }
    const std::vector<std::shared_ptr<FIELD>>& fields() const { return m_Fields; }
    const std::vector<std::shared_ptr<ITEM_ROW>>& rows() const { return m_rows; }
    const std::vector<std::shared_ptr<UIButton>>& columnButtons() const { return headerButtons(); }
    // Marks the header column of the current sort.
    void markSortColumn() { setListHeaderState(m_typeid, m_direct); }

    int32_t offsetpos = 0;          // first row shown of the national index list (101)
    int32_t selfStk_offsetpos = 0;  // first row shown of the own-stock and recently viewed lists

protected:
    std::shared_ptr<ITEM_ROW> makeListRow(StockList& record, int rowId) const;
    // The records a family's rows come from, where they start, and the list's total; none when
    // the list holds nothing to show.
    struct RowSource {
        const std::vector<std::shared_ptr<StockList>>* records;
        int first;
        int total;
    };
    virtual std::optional<RowSource> rowSource() const;
    // The value columns of the header, after the name column.
    virtual std::vector<QuoteListColumn> valueColumns() const;
    // Moves an offset a page back or on through `held` rows, wrapping at both ends.
    int stepOffset(int offset, int held, bool next) const;

private:
    // The engine's held codes of the own-stock (107) or recently viewed (106) list.
    const std::vector<std::string>& ownCodes() const;
    bool isOwnList() const { return m_row == kHistoryList || m_row == kOwnStockList; }
    void turnPage(bool next);
    void requestOwnStockPage();

    static constexpr int kHistoryList = 106;
    static constexpr int kOwnStockList = 107;
    static constexpr int kNationalIndexList = 101;
    static constexpr int kImportantIndexList = 17;

    std::string titleName;
    // A market list was answered, with rows or none, since the list was last dropped: outside
    // the trading window the timed refresh then has nothing new to ask for.
    bool listHeld_ = false;
    // What the value columns of the header built last show, in the header's order.
    std::vector<QuoteListColumn> columns_;
};
