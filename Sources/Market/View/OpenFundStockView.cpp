/*
 * Fills one grid from either of two fund lists held by the engine; the view type decides the
 * columns, the request sent and which answer counts. requestListData asks the server for a page,
 * and the matching response handler hands that list's paging to takeAnswer, which rebuilds the
 * rows and reloads the contents. The page counter in the title is worked out from m_stockcount and
 * m_pos, so it is right only once both are up to date.
 */
#include "Market/View/OpenFundStockView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Util/Util.h"

#include <algorithm>
#include <cstdio>

namespace {

using Open = OpenFundList_Stock;
using Money = OpenFundList_Memory;
constexpr int kNotSortable = FIELD::kNotSortable;
// The open funds sort on the server by their unit value only.
constexpr int kUnitValueSort = 2;
constexpr int kOpenFundColumnsAcross = 3;
constexpr int kMoneyFundColumnsAcross = 2;
constexpr const char* kTitle = "基金";

// A money fund's date comes as all eight digits; the list shows it without the century.
const std::string& moneyFundDate(Money& fund)
{
    // The shortened text is stored in the record's own strdate because the column needs a
    // reference that outlives this call: eight digits lose the first two and six remain. With two
    // characters or fewer nothing is cut and strdate is returned as it stands.
    const std::string& date = fund.getDateString();
    if (date.size() > 2)
        fund.strdate = date.substr(2);
    return fund.strdate;
}

const std::vector<RecordColumn<Open>>& openFundColumns()
{
    // Built on the first call and shared from then on. The header and the rows are both made from
    // this list, so a column added or moved here stays in step in both.
    static const std::vector<RecordColumn<Open>> columns = {
        recordColumn<Open, &Open::getNameString, &Open::getNameColor>("开放基金", 5, kNotSortable),
        recordColumn<Open, &Open::getValueString, &Open::getValueColor>("净值", 4, kUnitValueSort),
        recordColumn<Open, &Open::getZFString, &Open::getZFColor>("涨幅%", 4, kNotSortable),
        recordColumn<Open, &Open::getNumValueString, &Open::getNumValueColor>(
            "累净值", 4, kNotSortable),
        recordColumn<Open, &Open::getDateString, &Open::getDateColor>("截止日期", 6, kNotSortable),
        recordColumn<Open, &Open::getlastValueString, &Open::getlastValueColor>(
            "上期净值", 4, kNotSortable),
    };
    return columns;
}

const std::vector<RecordColumn<Money>>& moneyFundColumns()
{
    // The last entry is spelled out instead of using recordColumn because its text comes from the
    // free function moneyFundDate, not from a getter of the record.
    static const std::vector<RecordColumn<Money>> columns = {
        recordColumn<Money, &Money::getNameString, &Money::getNameColor>(
            "货币基金", 5, kNotSortable),
        recordColumn<Money, &Money::getValueString, &Money::getValueColor>(
            "万份收益", 4, kNotSortable),
        recordColumn<Money, &Money::getLastValueString, &Money::getLastValueColor>(
            "7日年化收益率", 4, kNotSortable),
        recordColumn<Money, &Money::getNumValueString, &Money::getNumValueColor>(
            "上期万份收益", 4, kNotSortable),
        recordColumn<Money, &Money::getVValueString, &Money::getVValueColor>(
            "上期年化收益率", 4, kNotSortable),
        {"截止日期", 5, kNotSortable, &moneyFundDate,
            [](const Money& fund) -> std::optional<UIColor> { return fund.getDateColor(); }},
    };
    return columns;
}

}  // namespace

OpenFundStockView::OpenFundStockView(const Rect& frame, ViewBaseController* controller)
    : RecordGrid(frame, controller)
{
    viewType = kOpenFunds;
}

void OpenFundStockView::buildListHeader()
{
    const int unit = StandardFonts::GetSysFontWidth(fontsize);
    if (showsMoneyFunds())
        buildColumns(moneyFundColumns(), std::nullopt, unit);
    else
        buildColumns(openFundColumns(), std::nullopt, unit);
}

void OpenFundStockView::FillRows()
{
    m_rows.clear();
    const FundState& funds = DataEngine::Instance().funds();
    // Generic so that one body serves both record types; the records and columns passed together
    // must be of the same kind.
    const auto fill = [this](auto& records, const auto& columns, int total) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            auto& record = *records[i];
            m_rows.push_back(makeRecordRow(columns, record, record.code, record.name, int(i)));
        }
        // An empty page does not touch m_stockcount here, whatever total the engine holds.
        if (!records.empty())
            m_stockcount = total;
    };
    if (showsMoneyFunds())
        fill(funds.openfundmoneylist, moneyFundColumns(), funds.moneyfund.total);
    else
        fill(funds.openfundstocklist, openFundColumns(), funds.stockfund.total);
}

void OpenFundStockView::setcolcount()
{
    LISTVIEW_COLCOUNT = showsMoneyFunds() ? kMoneyFundColumnsAcross : kOpenFundColumnsAcross;
}

std::optional<std::string> OpenFundStockView::getTitle() const
{
    // Rounds up: 45 funds give (45 + 19) / 20 = 3 pages, while 20 or fewer, zero included, count
    // as one.
    const int pages =
        m_stockcount <= kRowsPerPage ? 1 : (m_stockcount + kRowsPerPage - 1) / kRowsPerPage;
    // m_pos counts rows from zero, so position 20 is page 2; the lower bound keeps a negative
    // position from showing a page below 1.
    const int current = std::max(1, m_pos / kRowsPerPage + 1);
    if (pages == 1)
        return std::string(kTitle);
    char counter[32];
    std::snprintf(counter, sizeof counter, " %d / %d", current, pages);
    return std::string(kTitle) + counter;
}

// The list id is the grid's own business; the server knows the two lists by their messages.
void OpenFundStockView::requestListData(int listId, int typeId, int direction, int pos, int num)
{
    // The casts below keep only the low 8 bits of the type and direction and the low 16 of the
    // position and count, so 65535 is the highest position that goes out unchanged.
    RecordGrid::requestListData(listId, typeId, direction, pos, num);
    DataEngine& engine = DataEngine::Instance();
    if (showsMoneyFunds())
        engine.requestOpenFundMoneyList(
            uint8_t(typeId), uint8_t(direction), uint16_t(pos), uint16_t(num));
    else
        engine.requestOpenFundList(
            uint8_t(typeId), uint8_t(direction), uint16_t(pos), uint16_t(num));
    if (ViewBaseController* owner = ownerController())
        owner->saveCurDistance();
}

void OpenFundStockView::responseOpenFundStockList(const void*)
{
    // The kind is tested when the answer arrives, not when it was asked for: after a switch to the
    // money funds, a late answer would otherwise put this list's paging on the other list's rows.
    if (!showsMoneyFunds())
        takeAnswer(DataEngine::Instance().funds().stockfund);
}

void OpenFundStockView::responseOpenFundMemList(const void*)
{
    if (showsMoneyFunds())
        takeAnswer(DataEngine::Instance().funds().moneyfund);
}

void OpenFundStockView::takeAnswer(const ListPaging& paging)
{
    // The paging goes first, as FillRows may then replace m_stockcount with the list's total; the
    // reload comes last so that it works from the new rows.
    takePaging(paging);
    FillRows();
    reloadContents();
}
