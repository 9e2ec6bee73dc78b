/*
 * Builds what a stock list shows: its header fields, its rows and its title with a page counter.
 * The view type picks a column set, buildListHeader turns that into columns_ and m_Fields, and
 * FillRows runs the engine's records through those columns. The header therefore has to be built
 * before the rows whenever the list or view type changes. Which records are shown depends on m_row
 * and on two offsets, one for the history and own stock lists and one for the others.
 */
#include "Market/View/StockListView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"
#include "Market/DataProvider/ImportantaIndexListItem.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Util/ColorConstant.h"
#include "Util/Util.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kNameColumnChars = 6;
constexpr int kRankingKind = 1001;
constexpr int kNationalIndexKind = 1003;
constexpr int kImportantIndexKind = 1007;
constexpr int kDDEKind = 1009;
constexpr int kStageStatisticsKind = 1010;
constexpr int kFiveMinuteRiseKind = 1020;

// The fallback applies when the colour table has no entry of that name.
UIColor namedColour(const char* name, UIColor fallback)
{
    return ColorConstant::Instance().getColorWith(name).value_or(fallback);
}

// Whole pages of `count` rows, a part page counting as one.
int pagesOf(int count, int perPage)
{
    // perPage must be above 0. With 20 rows to a page, 40 rows make 2 pages, 45 make 3 and none
    // make 0.
    return count / perPage + (count % perPage != 0 ? 1 : 0);
}

}  // namespace

StockListView::StockListView(const Rect& frame, ViewBaseController* controller)
    : ScrollTableListViewBase(frame, controller)
{
    setViewType(0);
}

// Accepts list ids as well as view kinds for the two index sets, so either number leads to the
// same columns. An unknown number gets the normal set.
QuoteListColumnSet StockListView::columnSetOf(int viewType)
{
    switch (viewType) {
    case kRankingKind: return QuoteListColumnSet::Ranking;
    case kFiveMinuteRiseKind: return QuoteListColumnSet::FiveMinuteRise;
    case kNationalIndexList:
    case kNationalIndexKind: return QuoteListColumnSet::NationalIndex;
    case kImportantIndexList:
    case kImportantIndexKind: return QuoteListColumnSet::ImportantIndex;
    case kDDEKind: return QuoteListColumnSet::DDE;
    case kStageStatisticsKind: return QuoteListColumnSet::StageStatistics;
    default: return QuoteListColumnSet::Normal;
    }
}

// --- Header -------------------------------------------------------------------------------------

std::vector<QuoteListColumn> StockListView::valueColumns() const
{
    // Saved column settings are looked up for the ranking set alone; the other sets pass an empty
    // list.
    const QuoteListColumnSet set = columnSetOf(viewType);
    return quoteListColumns(set, m_row,
        set == QuoteListColumnSet::Ranking
            ? ListColumnSettings::columnsOf(
                  DataEngine::Instance().settings().fieldSettingsDic, "rank")
            : std::vector<ListColumnSetting>{});
}

void StockListView::buildListHeader()
{
    // Kept as a member because makeListRow fills its cells from it. Column c belongs to field c +
    // 1, since the name takes field 0.
    columns_ = valueColumns();
    const int character = StandardFonts::GetSysFontWidth(fontsize);
    const UIColor titleColour = namedColour("clrListTitleText", UIColor::white());
    m_Fields.clear();
    addField(getTitleName(), titleColour, FIELD::kNotSortable);
    // Widths are counted in characters and scaled by the font, so with a character of 8 the name
    // column is 48 wide.
    m_Fields.back()->m_width = kNameColumnChars * character;
    for (const QuoteListColumn& column : columns_) {
        addField(column.title, titleColour, column.sortId);
        m_Fields.back()->m_width = column.widthChars * character;
    }
}

// --- Rows ---------------------------------------------------------------------------------------

const std::vector<std::string>& StockListView::ownCodes() const
{
    const SettingsState& settings = DataEngine::Instance().settings();
    // Any list other than the history falls to the own stock codes, so callers check isOwnList
    // first.
    return m_row == kHistoryList ? settings.historystocklist : settings.selfselstocklist;
}

// Chooses the records to show, the index of the first one and the total for the page count. The
// result points into the engine's own vector, so it is for immediate use, before another answer
// can change that vector.
std::optional<StockListView::RowSource> StockListView::rowSource() const
{
    DataEngine& engine = DataEngine::Instance();
    const QuoteListColumnSet set = columnSetOf(viewType);
    const bool ownListFamily =
        set == QuoteListColumnSet::DDE || set == QuoteListColumnSet::StageStatistics;
    if (ownListFamily && isOwnList()) {
        const auto& records = m_row == kHistoryList ? engine.quoteLists().responsehistorylist
                                                    : engine.quoteLists().responseselfsellist;
        if (records.empty())
            return std::nullopt;
        // Past the window the rows fetched begin at the offset itself.
        const int first = selfStk_offsetpos >= kOwnStockWindow ? 0 : selfStk_offsetpos;
        // The total is the number of stored codes, because the records may cover just the window
        // that was fetched.
        return RowSource{&records, first, int(ownCodes().size())};
    }
    const auto& records = engine.quoteLists().stocklistlist;
    const int total = engine.quoteLists().list.total;
    if (records.empty() || total < 1)
        return std::nullopt;
    // The DDE set shows its records from the start, while the others skip the rows before
    // offsetpos.
    return RowSource{&records, set == QuoteListColumnSet::DDE ? 0 : offsetpos, total};
}

std::shared_ptr<ITEM_ROW> StockListView::makeListRow(StockList& record, int rowId) const
{
    std::shared_ptr<ITEM_ROW> row = makeRow(record.code, record.name);
    row->pid = record.pid;
    row->stk_type = record.nType;
    row->rowId = rowId;
    row->bInfoMine = record.bulletinNum > 0;

    ITEM& name = *row->m_items[0];
    // A record with bulletins is marked by an asterisk after its name and by its own colour in
    // place of the stock's.
    name.m_title = row->bInfoMine ? record.getStockNameString() + "*" : record.getStockNameString();
    name.m_cr =
        row->bInfoMine ? namedColour("clrWhiteText", UIColor::white()) : record.getStockNameColor();

    // The index figures are matched by position, not by code, so both lists have to be in the same
    // order. Past the end of the figures the columns receive null.
    const auto& figures = DataEngine::Instance().importantIndexes().importantIndexList;
    ImportantaIndexListItem* figure =
        size_t(rowId) < figures.size() ? figures[size_t(rowId)].get() : nullptr;
    // Bounded by both the columns and the row's cells, as the two counts need not agree.
    for (size_t c = 0; c < columns_.size() && c + 1 < row->m_items.size(); ++c)
        columns_[c].fill(*row->m_items[c + 1], record, figure);
    return row;
}

void StockListView::FillRows()
{
    // Cleared before the source is looked up, so a list without records shows an empty table and
    // not the previous rows.
    m_rows.clear();
    const std::optional<RowSource> source = rowSource();
    if (!source)
        return;
    const auto& records = *source->records;
    const int first = std::max(0, source->first);
    // The last page may be short: 50 records from index 40 with room for 20 rows give 10.
    const int end = std::min(int(records.size()), first + getCanShowRowCount());
    // The count is replaced only when there is a row to show; otherwise the earlier total stands.
    if (first < end)
        m_stockcount = source->total;
    // The row id is the index among the records, not the place on the screen. The records must not
    // be null here.
    for (int i = first; i < end; ++i)
        m_rows.push_back(makeListRow(*records[size_t(i)], i));
}

// --- Title --------------------------------------------------------------------------------------

std::optional<std::string> StockListView::getTitle() const
{
    const int perPage = getCanShowRowCount();
    const std::string title = titleName.empty() ? getTitleName() : titleName;
    int pages = 0;
    int current = 0;
    if (m_row == kNationalIndexList) {
        pages = m_stockcount / perPage + 1;
        current = m_pos + offsetpos / perPage + 1;
    } else if (isOwnList()) {
        pages = m_stockcount / perPage + 1;
        current = selfStk_offsetpos / perPage + 1;
    } else {
        pages = pagesOf(m_stockcount, perPage);
        // A start partway into a page counts as the next one: with 20 rows a page, position 40 is
        // page 3 and position 45 page 4.
        current = pagesOf(m_pos, perPage) + 1;
    }
    pages = std::max(pages, 1);
    current = std::max(current, 1);
    // A single page needs no counter, and this also covers an empty list.
    if (pages == 1)
        return title;
    char counter[32];
    std::snprintf(counter, sizeof counter, " %d / %d", current, pages);
    return title + counter;
}

void StockListView::reloadTableData()
{
    FillRows();
    reloadContents();
    // The title comes last because FillRows may change m_stockcount, from which the pages are
    // counted.
    setViewTitle(getTitle().value_or(""));
}

// Only notes the order, without sorting or asking for rows. Later page requests send these values,
// and an accepted answer overwrites them with those of the engine's list.
void StockListView::setSortOrder(int typeId, int direction)
{
    m_typeid = typeId;
    m_direct = direction;
}
