#pragma once

#include "Market/DataProvider/ListPaging.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/View/RecordListView.h"

#include <optional>
#include <string>

// The grid of the fund list screen: the open funds (view type 1022) or the money funds (1023),
// each kind with its own six columns, 20 rows a page as the server sends them. Rows come from
// the engine's page of the kind shown; an answer of the other kind leaves the grid alone. Only
// the open funds' "净值" sorts, on the server.
class OpenFundStockView : public RecordGrid {
public:
    static constexpr int kOpenFunds = 1022;
    static constexpr int kMoneyFunds = 1023;
    static constexpr int kRowsPerPage = 20;

    OpenFundStockView(const Rect& frame, ViewBaseController* controller);

    int kind() const { return viewType; }
    bool showsMoneyFunds() const { return viewType == kMoneyFunds; }
    // The columns beside the first that share the screen's width: 2 for money funds, else 3.
    int columnsAcross() const { return LISTVIEW_COLCOUNT; }

    void buildListHeader() override;
    void FillRows() override;
    void setcolcount() override;
    int getCanShowRowCount() const override { return kRowsPerPage; }
    // "基金", or with more than one page "基金 2 / 3".
    std::optional<std::string> getTitle() const override;

    void requestListData(int listId, int typeId, int direction, int pos, int num) override;
    void responseOpenFundStockList(const void*) override;
    void responseOpenFundMemList(const void*) override;

    // What the screen sets when it loads a kind afresh: the kind's opening order.
    void setSortOrder(int typeId, int direction)
    {
        m_typeid = typeId;
        m_direct = direction;
    }
    void markSortColumn() { setListHeaderState(m_typeid, m_direct); }
    // The rows asked for last, for a refresh of the page shown.
    int pageRows() const { return m_num; }

private:
    // Takes the paging of the answered request and the list's size, then rebuilds.
    void takeAnswer(const ListPaging& paging);
};
