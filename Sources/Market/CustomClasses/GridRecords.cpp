/*
 * Builds rows of empty cells, copies rows and looks up a cell within bounds.
 */
#include "Market/CustomClasses/GridRecords.h"

ITEM_ROW::ITEM_ROW(int cellCount)
{
    for (int i = 0; i < cellCount; ++i) {
        m_items.push_back(std::make_shared<ITEM>());
    }
}

std::shared_ptr<ITEM_ROW> ITEM_ROW::copy() const
{
    auto row = std::make_shared<ITEM_ROW>();
    row->code = code;
    row->name = name;
    row->pid = pid;
    row->stk_type = stk_type;
    // Copies the pointers: a text changed through one row shows in the other.
    row->m_items = m_items;
    return row;
}

const ITEM* ITEM_ROW::cell(int column) const
{
    return column >= 0 && size_t(column) < m_items.size() ? m_items[size_t(column)].get() : nullptr;
}
