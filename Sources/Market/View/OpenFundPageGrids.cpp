/*
 * Supplies the three table pages of holdings, shares and holder structure over the engine's fund
 * lists. Each hands the base grid its titles, the size of its list and the cells of one entry. The
 * size is 0 while the list held is another fund's, and the base asks for it before it fills a row,
 * so fillRow indexes the list without a check of its own. Titles and cells belong together by
 * position only.
 */
#include "Market/View/OpenFundPageGrids.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundHoldItem.h"
#include "Market/DataProvider/OpenFundSharesItem.h"
#include "Market/DataProvider/OpenFundStructItem.h"

#include <string>

namespace {

// The base keeps a span over these arrays, not a copy, so they must outlive the pages, as
// constants at this level do. A title added or moved here needs the same change in the page's
// fillRow.
constexpr const char* kHoldingTitles[] = {
    "名称", "本期持股", "占基金", "占流通", "上期持股", "增减幅度"};
constexpr const char* kShareTitles[] = {"截止日期", "期初份额", "本期申购", "本期赎回"};
constexpr const char* kStructureTitles[] = {
    "截止日期", "持有户数", "户均份额", "机构份额", "机构比例", "个人份额", "个人比例"};

const FundState& funds()
{
    return DataEngine::Instance().funds();
}

// The rows of the page's list, none while the list held is another fund's than the chart's.
template <typename List> std::size_t rowsOfShownFund(DataEngine::FundPage page, const List& list)
{
    const DataEngine& e = DataEngine::Instance();
    return e.holdsFundPageOf(page, e.funds().openfund_code) ? list.size() : 0;
}

// The cells of a row in column order, each a text with its colour.
struct Cell {
    std::string text;
    UIColor colour;
};
// Cells beyond the row's columns are dropped, and columns beyond the given cells keep what they
// had. A row made before the header was built has no columns, so nothing is written.
void fillCells(ITEM_ROW& row, std::initializer_list<Cell> cells)
{
    std::size_t column = 0;
    for (const Cell& cell : cells) {
        if (column >= row.m_items.size())
            return;
        row.m_items[column]->m_title = cell.text;
        row.m_items[column]->m_cr = cell.colour;
        ++column;
    }
}

}  // namespace

OpenFundHolderStockView::OpenFundHolderStockView(const Rect& frame, ViewBaseController* controller)
    : OpenFundPageGrid(frame, controller, true, kHoldingTitles)
{
}

std::size_t OpenFundHolderStockView::listSize() const
{
    return rowsOfShownFund(DataEngine::FundPage::Holdings, funds().openfundholdlist);
}

void OpenFundHolderStockView::fillRow(ITEM_ROW& row, std::size_t index) const
{
    // A null entry leaves its row empty but in place, so row numbers still match the list.
    OpenFundHoldItem* item = funds().openfundholdlist[index].get();
    if (item == nullptr)
        return;
    // This page alone names a security in its first column, so it also gives the row a code and a
    // name; the other two begin with a date.
    row.code = item->getCodeString();
    row.name = item->getNameString();
    fillCells(row,
        {{item->getNameString(), item->getNameColor()},
            {item->getNowStockString(), item->getNowStockColor()},
            {item->getFundPerString(), item->getFundPerColor()},
            {item->getFundStockString(), item->getFundStockColor()},
            {item->getPreStockString(), item->getPreStockColor()},
            {item->getFundDiffPerString(), item->getFundDiffPerColor()}});
}

OpenFundSharesView::OpenFundSharesView(const Rect& frame, ViewBaseController* controller)
    : OpenFundPageGrid(frame, controller, false, kShareTitles)
{
}

std::size_t OpenFundSharesView::listSize() const
{
    return rowsOfShownFund(DataEngine::FundPage::Shares, funds().openfundshareslist);
}

void OpenFundSharesView::fillRow(ITEM_ROW& row, std::size_t index) const
{
    OpenFundSharesItem* item = funds().openfundshareslist[index].get();
    if (item == nullptr)
        return;
    // The title tells what a cell shows, not the getter's name: getFundPerString stands under
    // "本期申购" here and under "占基金" on the holdings page.
    fillCells(row,
        {{item->getDateString(), item->getDateColor()},
            {item->getNumStockString(), item->getNumStockColor()},
            {item->getFundPerString(), item->getFundPerColor()},
            {item->getFundStockString(), item->getFundStockColor()}});
}

OpenFundStructView::OpenFundStructView(const Rect& frame, ViewBaseController* controller)
    : OpenFundPageGrid(frame, controller, false, kStructureTitles)
{
}

std::size_t OpenFundStructView::listSize() const
{
    return rowsOfShownFund(DataEngine::FundPage::Structure, funds().openfundstructlist);
}

void OpenFundStructView::fillRow(ITEM_ROW& row, std::size_t index) const
{
    OpenFundStructItem* item = funds().openfundstructlist[index].get();
    if (item == nullptr)
        return;
    // After the first three cells come two pairs of amount and proportion, "机构" in the fourth and
    // fifth and "个人" in the sixth and seventh; swapping cells would put values under the wrong
    // title without an error.
    fillCells(row,
        {{item->getDateString(), item->getDateColor()},
            {item->getNumStockString(), item->getNumStockColor()},
            {item->getFundPerString(), item->getFundPerColor()},
            {item->getFundStockString(), item->getFundStockColor()},
            {item->getStockPerString(), item->getStockPerColor()},
            {item->getPrviteStockString(), item->getPrviteSTockColor()},
            {item->getPrivatePerString(), item->getPrivatePerColor()}});
}
