#pragma once

#include "Market/CustomClasses/ScrollTableListViewBase.h"
#include "Market/DataProvider/ListPaging.h"
#include "Util/ColorConstant.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One column of a list whose rows are engine records of one class: the header (title, width in
// font units, sort id; FIELD::kNotSortable does not sort) and the record's accessors that give a
// cell its text and colour.
template <class Record> struct RecordColumn {
    using Text = const std::string& (*)(Record&);
    using Colour = std::optional<UIColor> (*)(const Record&);

    const char* title;
    int widthUnits;
    int sortId;
    Text text;
    Colour colour;
};

// A column from two accessors of the record, const or not.
template <class Record, auto TextOf, auto ColourOf>
constexpr RecordColumn<Record> recordColumn(const char* title, int widthUnits, int sortId)
{
    return {title, widthUnits, sortId,
        [](Record& r) -> const std::string& { return (r.*TextOf)(); },
        [](const Record& r) -> std::optional<UIColor> { return (r.*ColourOf)(); }};
}

// The quote grid over engine records: what the lists of one record class share with the lists
// that show one of several record classes at a time (the fund lists): the header built from a
// column table and rows filled by it, and the grid's state as tests read it.
class RecordGrid : public ScrollTableListViewBase {
public:
    using ScrollTableListViewBase::ScrollTableListViewBase;

    const std::vector<std::shared_ptr<FIELD>>& fields() const { return m_Fields; }
    const std::vector<std::shared_ptr<ITEM_ROW>>& rows() const { return m_rows; }
    int sortId() const { return m_typeid; }
    int sortDirection() const { return m_direct; }
    int pagePosition() const { return m_pos; }
    int rowCount() const { return m_stockcount; }
    int selectedRow() const { return m_rowidx; }
    int listId() const { return m_row; }
    // The header button of a value column (from 1), and the strip that scrolls them sideways.
    UIButton* headerButton(int column) const
    {
        const auto& buttons = headerButtons();
        return column >= 1 && std::size_t(column) <= buttons.size()
            ? buttons[std::size_t(column) - 1].get()
            : nullptr;
    }
    UIScrollView& headerScroller() const { return headerStrip(); }

    // What the screen sets when it starts the grid over.
    void setSortOrder(int typeId, int direction)
    {
        m_typeid = typeId;
        m_direct = direction;
    }
    void markSortColumn() { setListHeaderState(m_typeid, m_direct); }

protected:
    // The header: the columns' titles (column 0 titled `firstTitle` when one is given) in the
    // list title colour, each `unit` points a width unit.
    template <class Record>
    void buildColumns(const std::vector<RecordColumn<Record>>& columns,
        const std::optional<std::string>& firstTitle, int unit)
    {
        const UIColor colour =
            ColorConstant::Instance().getColorWith("clrListTitleText").value_or(UIColor::white());
        m_Fields.clear();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const RecordColumn<Record>& column = columns[c];
            addField(c == 0 && firstTitle ? *firstTitle : std::string(column.title), colour,
                column.sortId);
            m_Fields.back()->m_width = column.widthUnits * unit;
        }
    }

    // A row of the record: its code and name, its place in the list and one cell per column.
    template <class Record>
    std::shared_ptr<ITEM_ROW> makeRecordRow(const std::vector<RecordColumn<Record>>& columns,
        Record& record, const std::string& code, const std::string& name, int rowId) const
    {
        std::shared_ptr<ITEM_ROW> row = makeRow(code, name);
        row->rowId = rowId;
        for (std::size_t c = 0; c < columns.size() && c < row->m_items.size(); ++c) {
            ITEM& cell = *row->m_items[c];
            cell.m_title = columns[c].text(record);
            cell.m_cr = columns[c].colour(record);
        }
        return row;
    }

    // The paging of the page the engine holds (list, sort, position, size, total) taken as the
    // grid's own, and the header and title made again from it.
    void takePaging(const ListPaging& paging)
    {
        m_row = paging.wRow;
        m_typeid = paging.wTypeid;
        m_direct = paging.bDirect;
        m_pos = paging.wPos;
        m_num = paging.wNum;
        m_stockcount = paging.total;
        buildListHeader();
        setListHeaderState(m_typeid, m_direct);
        reloadTitle();
    }
};

// The quote grid over a list of engine records of one class: column 0 is the fixed first
// column, the others scroll sideways. The list views of the futures products, a sector's members
// and the index analysis pages differ only in their columns, where their rows come from and how
// they ask.
template <class Record> class RecordListView : public RecordGrid {
public:
    using Columns = std::vector<RecordColumn<Record>>;

    RecordListView(const Rect& frame, ViewBaseController* controller, Columns columns)
        : RecordGrid(frame, controller)
        , columns_(std::move(columns))
    {
    }

protected:
    void buildColumns(const std::optional<std::string>& firstTitle, int unit)
    {
        RecordGrid::buildColumns(columns_, firstTitle, unit);
    }
    std::shared_ptr<ITEM_ROW> makeRecordRow(
        Record& record, const std::string& code, const std::string& name, int rowId) const
    {
        return RecordGrid::makeRecordRow(columns_, record, code, name, rowId);
    }

    // One row a record of `records` (held by pointer), in their order, each completed by
    // `complete(record, row)`.
    template <class Records, class Complete>
    void fillRecordRows(const Records& records, Complete complete)
    {
        m_rows.clear();
        for (std::size_t i = 0; i < records.size(); ++i) {
            Record& record = *records[i];
            std::shared_ptr<ITEM_ROW> row = makeRecordRow(record, record.code, record.name, int(i));
            complete(record, *row);
            m_rows.push_back(std::move(row));
        }
    }

    // The columns as built, column 0 first.
    const Columns& columns() const { return columns_; }

private:
    Columns columns_;
};
