/*
 * Decides which columns a quote list has and how a cell of each gets its text and colour.
 * quoteListColumns() picks a builder by column set and returns a fresh vector, which the caller
 * may change without affecting other lists. A column names its source: a pair of StockList
 * getters, the security code, or a figure from a separate index record. QuoteListColumn::fill()
 * later switches on that source for each cell, so a new source needs both a builder that sets it
 * and a case there.
 */
#include "Market/View/QuoteListColumns.h"

#include "Market/CustomClasses/GridRecords.h"
#include "Market/DataProvider/ImportantaIndexListItem.h"
#include "Market/DataProvider/StockList.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

using Column = QuoteListColumn;
using Source = QuoteListColumn::Source;
using Figure = QuoteListColumn::Figure;

// The market letters ("SH", "SZ") a code column leaves out.
constexpr size_t kMarketPrefixLength = 2;

// Text and colour getters are passed together because fill() tests only the text pointer and then
// calls both.
Column quote(const char* title, int width, int sortId, Column::Text text, Column::Colour colour)
{
    return {title, width, sortId, Source::Quote, text, colour};
}

// The getter pointers stay null: the value comes from the ImportantaIndexListItem given to fill(),
// selected by the figure. The width is 4 and the sort id -1, so such a column is not sortable.
Column figure(const char* title, Figure figure)
{
    return {title, 4, -1, Source::ImportantIndex, nullptr, nullptr, figure};
}

// A sort id of -1 marks a column the list cannot be sorted by; the others carry the number sent to
// the server. Here that leaves price (4), change rate (1), volume (2) and amount (3) sortable.
std::vector<Column> normalColumns()
{
    return {
        quote("最新", 4, 4, &StockList::getNewPriceString, &StockList::getNewPriceColor),
        quote("涨幅%", 4, 1, &StockList::getZFString, &StockList::getZFColor),
        quote("涨跌", 3, -1, &StockList::getZDString, &StockList::getZDColor),
        quote(
            "昨收", 4, -1, &StockList::getLastClosePriceString, &StockList::getLastClosePriceColor),
        quote("成交量", 4, 2, &StockList::getVolString, &StockList::getVolColor),
        quote("成交额", 4, 3, &StockList::getAmountString, &StockList::getAmountColor),
        quote("最高", 4, -1, &StockList::getHighPriceString, &StockList::getHighColor),
        quote("最低", 4, -1, &StockList::getLowPriceString, &StockList::getLowPriceColor),
    };
}

// Works on its own copy and clears every sort id, while titles, widths and getters stay the same.
std::vector<Column> unsorted(std::vector<Column> columns)
{
    for (Column& column : columns)
        column.sortId = -1;
    return columns;
}

std::vector<Column> nationalIndexColumns()
{
    // Eight normal columns and four more make 12. The ids that normalColumns() sets are cleared at
    // the end, so the order of the pushes matters only for the display.
    std::vector<Column> columns = normalColumns();
    columns.push_back(quote("振幅%", 4, -1, &StockList::getZFFString, &StockList::getZFFColor));
    columns.push_back(
        quote("涨速%", 4, -1, &StockList::getSpeedUpString, &StockList::getSpeedUpColor));
    columns.push_back(
        quote("量比", 4, -1, &StockList::getVolRatioString, &StockList::getVolRatioColor));
    columns.push_back(quote("委比%", 4, -1, &StockList::getWBString, &StockList::getWBColor));
    return unsorted(std::move(columns));
}

std::vector<Column> importantIndexColumns()
{
    // Adds six figure columns to the 12 of the national indexes, 18 in all. They need no pass
    // through unsorted(), since figure() already sets -1.
    std::vector<Column> columns = nationalIndexColumns();
    for (const Column& column :
        {figure("市盈率", Figure::PERatio), figure("平均股本", Figure::AverageCapital),
            figure("总市值", Figure::TotalValue), figure("占比", Figure::Weight),
            figure("样本均价", Figure::SamplePrice), figure("样本数量", Figure::SampleCount)})
        columns.push_back(column);
    return columns;
}

std::vector<Column> ddeColumns()
{
    // Seven columns have ids of their own, 10 to 16; price and change rate keep the 4 and 1 they
    // have in the normal set, so those two sort alike in both.
    return {
        quote("当日DDX", 5, 10, &StockList::getDDXString, &StockList::getDDXColor),
        quote("当日DDY", 5, 11, &StockList::getDDYString, &StockList::getDDYColor),
        quote("当日DDZ", 6, 12, &StockList::getDDZString, &StockList::getDDZColor),
        quote("60日DDX", 6, 13, &StockList::getDDX60String, &StockList::getDDX60Color),
        quote("60日DDY", 6, 14, &StockList::getDDY60String, &StockList::getDDY60Color),
        quote("10日飘红", 6, 15, &StockList::getDDXRedDayNum, &StockList::getDDXRedDayNumColor),
        quote("连续飘红", 6, 16, &StockList::getDDXRedNum, &StockList::getDDXRedNumColor),
        quote("最新", 4, 4, &StockList::getNewPriceString, &StockList::getNewPriceColor),
        quote("涨幅%", 4, 1, &StockList::getZFString, &StockList::getZFColor),
    };
}

std::vector<Column> stageStatisticsColumns()
{
    // The 7-day and 30-day columns use sort ids 5 to 8, in the order they are listed here.
    return {
        quote("7日涨幅%", 5, 5, &StockList::getZF7DayString, &StockList::getZF7DayColor),
        quote("7日换手%", 5, 6, &StockList::getHS7DayString, &StockList::getHS7DayColor),
        quote("30日涨幅%", 5, 7, &StockList::getZF30DayString, &StockList::getZF30DayColor),
        quote("30日换手%", 5, 8, &StockList::getHS30DayString, &StockList::getHS30DayColor),
        quote("最新", 4, 4, &StockList::getNewPriceString, &StockList::getNewPriceColor),
        quote("涨幅%", 4, 1, &StockList::getZFString, &StockList::getZFColor),
    };
}

std::vector<Column> fiveMinuteRiseColumns()
{
    // The five-minute rise reads the same getters as the "涨速%" column of the index sets, but here
    // it can be sorted, by id 25.
    return {
        quote("最新", 5, 4, &StockList::getNewPriceString, &StockList::getNewPriceColor),
        quote("5分钟涨%", 5, 25, &StockList::getSpeedUpString, &StockList::getSpeedUpColor),
        quote("涨幅%", 6, 1, &StockList::getZFString, &StockList::getZFColor),
    };
}

// What a ranking column of each name shows; the rates carry "%" in their header.
struct RankingCell {
    Column::Text text;
    Column::Colour colour;
    bool percent;
};
const std::map<std::string, RankingCell>& rankingCells()
{
    // The keys must equal the setting names exactly, without the "%": "涨幅" is found, "涨幅%" is not.
    // The map is built once, at the first lookup.
    static const std::map<std::string, RankingCell> cells = {
        {"最新", {&StockList::getNewPriceString, &StockList::getNewPriceColor, false}},
        {"涨幅", {&StockList::getZFString, &StockList::getZFColor, true}},
        {"涨跌", {&StockList::getZDString, &StockList::getZDColor, false}},
        {"昨收", {&StockList::getLastClosePriceString, &StockList::getLastClosePriceColor, false}},
        {"成交量", {&StockList::getVolString, &StockList::getVolColor, false}},
        {"成交额", {&StockList::getAmountString, &StockList::getAmountColor, false}},
        {"最高", {&StockList::getHighPriceString, &StockList::getHighColor, false}},
        {"最低", {&StockList::getLowPriceString, &StockList::getLowPriceColor, false}},
        {"振幅", {&StockList::getZFFString, &StockList::getZFFColor, true}},
        {"涨速", {&StockList::getSpeedUpString, &StockList::getSpeedUpColor, true}},
        {"换手", {&StockList::getHSString, &StockList::getHSColor, true}},
        {"量比", {&StockList::getVolRatioString, &StockList::getVolRatioColor, false}},
        {"委比", {&StockList::getWBString, &StockList::getWBColor, true}},
        {"市盈", {&StockList::getSYRatioString, &StockList::getSYRatioColor, false}},
        {"市净", {&StockList::getSJRatioString, &StockList::getSJRatioColor, false}},
    };
    return cells;
}

// A shown name the client has no value for keeps its column, with empty cells, so the cells
// after it stay under their own headers.
std::vector<Column> rankingColumns(const std::vector<ListColumnSetting>& settings)
{
    std::vector<Column> columns;
    for (const ListColumnSetting& setting : settings) {
        // A hidden setting yields no column at all, so column positions follow the shown settings
        // and not the indexes in the settings vector.
        if (!setting.shown)
            continue;
        // The sort id comes from the setting, not from this client's tables, so a ranking column
        // sorts by whatever number the setting carries.
        Column column{setting.name, 4, setting.sort};
        // The code column is tested first because it has no entry in rankingCells(); its text is
        // cut by fill() instead of coming straight from a getter.
        if (setting.name == "代码") {
            column.source = Source::Code;
        } else if (const auto found = rankingCells().find(setting.name);
                   found != rankingCells().end()) {
            column.text = found->second.text;
            column.colour = found->second.colour;
            // The sign goes on the column's copy of the name, after the lookup by setting.name, so
            // "振幅" is looked up bare and shown as "振幅%".
            if (found->second.percent)
                column.title += "%";
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

bool serverCannotSort(int listId)
{
    // List 33 falls within 30 to 35 and is not sortable, while 36 is. Only the Normal set asks
    // this; the other sets fix their sort ids without looking at the list.
    return (listId >= 30 && listId <= 35) || listId == 102 || listId == 104;
}

void fillFigure(ITEM& cell, Figure figure, ImportantaIndexListItem& figures, int digits)
{
    // There is no default case: a new Figure value leaves the cell as it was until a case is added
    // here.
    switch (figure) {
    case Figure::PERatio:
        cell.m_title = figures.getPERadioString();
        cell.m_cr = figures.getPERadioColor();
        break;
    case Figure::AverageCapital:
        cell.m_title = figures.getAmountString();
        cell.m_cr = figures.getAmountColor();
        break;
    case Figure::TotalValue:
        cell.m_title = figures.getTotalAmountString();
        cell.m_cr = figures.getTotalAmountColor();
        break;
    case Figure::Weight:
        cell.m_title = figures.getPercentString();
        cell.m_cr = figures.getPercentColor();
        break;
    case Figure::SamplePrice:
        // The sample price is the only figure that depends on digits, which fill() passes from the
        // quote record's bit member.
        cell.m_title = figures.getSamplePriceString(digits);
        cell.m_cr = figures.getSamplePriceColor();
        break;
    case Figure::SampleCount:
        cell.m_title = figures.getSampleStkNumString();
        cell.m_cr = figures.getSampleStkNumColor();
        break;
    }
}

}  // namespace

// Writes only the title and colour of the cell, and leaves both as they were when the column has
// no value to give: a null text getter, or an index column without its figures record.
void QuoteListColumn::fill(ITEM& cell, StockList& record, ImportantaIndexListItem* figures) const
{
    switch (source) {
    case Source::Quote:
        if (text != nullptr) {
            cell.m_title = (record.*text)();
            cell.m_cr = (record.*colour)();
        }
        break;
    case Source::Code: {
        const std::string& code = record.getStockCodeString();
        // "SH123456" becomes "123456". A text of two characters or fewer is kept whole, so the
        // cell does not turn blank.
        cell.m_title = code.size() > kMarketPrefixLength ? code.substr(kMarketPrefixLength) : code;
        cell.m_cr = record.getStockCodeColor();
        break;
    }
    case Source::ImportantIndex:
        // figures may be null, for instance when a list has no index record for the row; the quote
        // columns of that row are still filled from record.
        if (figures != nullptr)
            fillFigure(cell, figure, *figures, record.bit);
        break;
    }
}

std::vector<QuoteListColumn> quoteListColumns(
    QuoteListColumnSet set, int listId, const std::vector<ListColumnSetting>& ranking)
{
    // ranking is read only for the Ranking set and listId only for the Normal set, so for the
    // other sets both arguments have no effect.
    switch (set) {
    case QuoteListColumnSet::Ranking: return rankingColumns(ranking);
    case QuoteListColumnSet::FiveMinuteRise: return fiveMinuteRiseColumns();
    case QuoteListColumnSet::NationalIndex: return nationalIndexColumns();
    case QuoteListColumnSet::ImportantIndex: return importantIndexColumns();
    case QuoteListColumnSet::DDE: return ddeColumns();
    case QuoteListColumnSet::StageStatistics: return stageStatisticsColumns();
    case QuoteListColumnSet::Unsorted: return unsorted(normalColumns());
    // Normal leaves the switch and is decided below by the list id; it has the same columns either
    // way, and only the sort ids differ.
    case QuoteListColumnSet::Normal: break;
    }
    return serverCannotSort(listId) ? unsorted(normalColumns()) : normalColumns();
}
