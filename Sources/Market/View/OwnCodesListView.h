#pragma once

#include "Market/View/StockListView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The quote grid of the lists the client itself holds the codes of: the own stocks (list 107)
// and the recently viewed securities (list 106). The rows come from the engine's held rows of
// that list, the columns from the user's column settings of it; a page is 20 rows cut on the
// device, and a header tap sorts the rows on the device when the answer comes.
//
// The own stocks are fetched 100 at a time from the first; a list left longer than 100 by the
// server is fetched 20 at a time past the hundredth. The recently viewed list (at most 50
// codes) is fetched whole, so its pages never ask for anything.
class OwnCodesListView : public StockListView {
public:
    enum class Kind { OwnStocks, RecentlyViewed };

    OwnCodesListView(const Rect& frame, ViewBaseController* controller, Kind kind);

    Kind kind() const { return kind_; }
    // The request of the rows of the page shown, in the order given (the own stocks ask from
    // the start of the window of 100, or 20 from a page past it).
    void requestPage(int typeId, int direction) const;

    std::string getTitleName() const override;
    std::optional<std::string> getTitle() const override;
    void requestListData(int listId, int typeId, int direction, int pos, int num) override;
    void pageUp() override;
    void pageDown() override;
    // Any list answer: the grid rebuilt from the held rows.
    void responseList(int32_t) override { reloadTableViewData(); }
    void responseUpdate(const void* tick) override;
    void reset() override;
    // `offsetpos` (inherited) is the index, in the held codes, of the first row of the page shown.

    // The row picked last and its code, a pick past the last row taken as the last; none
    // without rows or a pick.
    std::shared_ptr<ITEM_ROW> getCurSelRow() const;
    std::optional<std::string> getCurSelStk() const;
    using StockListView::getCurSelRow;
    // The row under a vertical position in the rows' table, -1 where there is none.
    int calcCurSel(double y) const;

    // An answer came: the header and rows again from what is held, while the owner is shown or
    // forced to take it.
    virtual void reloadTableViewData();

protected:
    std::optional<RowSource> rowSource() const override;
    std::vector<QuoteListColumn> valueColumns() const override;
    const std::vector<std::string>& heldCodes() const;
    int heldCount() const { return int(heldCodes().size()); }
    // Whether the owner takes an answer now (shown, or forced once).
    bool ownerTakesAnswer() const;

private:
    const std::vector<std::shared_ptr<StockList>>& heldRows() const;
    // After a page turn: whether the rows of the new page must be asked for, or are held.
    bool pageNeedsRequest(bool next) const;
    void turnPage(bool next);
    void showPageSoon();

    Kind kind_;
};
