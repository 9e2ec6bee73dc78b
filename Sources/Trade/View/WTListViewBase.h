#pragma once

#include "Trade/View/WTScrollTableListView.h"

// The trade lists: the grid with the header of the list kind in viewType (the trade function
// ids: 2001 assets, 2003 orders to cancel, 2005 today's orders, 2006 today's deals). Any other
// kind has no columns. No list has rows.
class WTListViewBase : public WTScrollTableListView {
public:
    // A new list shows the assets header.
    explicit WTListViewBase(const Rect& frame);

    void buildListHeader() override;
    // Builds the header of the current kind and lays it out, every column unsorted.
    void rebuildHeader();

    int listKind() const { return viewType; }
    int sortId() const { return m_typeid; }
    int sortDirection() const { return m_direct; }
    // The header's value columns, for tests and screens that lay out beside them.
    const std::vector<std::shared_ptr<UIButton>>& columnButtons() const { return headerButtons(); }
    const UILabel& firstTitle() const { return firstColumnTitle(); }
    UIScrollView& rowScroller() const { return outerScroller(); }
    UIScrollView& headerScroller() const { return headerStrip(); }
};
