#pragma once

#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include <cstddef>
#include <memory>
#include <span>

// The base of the fund chart screen's table pages: one of the engine's fund lists shown a page
// at a time from `offsetpos`, turned locally by pulls past the edges (wrapping at both ends),
// never asking the engine for anything. The page redraws when its own list is answered; an
// answer announced as having no data switches the turning off and keeps the rows. The columns
// are the quote grid's: the first as wide as the grid's first column, the value columns in equal
// shares of the screen, so each title stands over its values and the strip scrolls to the last.
class OpenFundPageGrid : public ScrollTableListViewBase {
public:
    static constexpr int kFontSize = 15;

    int offset() const { return offsetpos; }

    void buildListHeader() override;
    // The rows of one page from offsetpos; an offset past a list that has since become shorter
    // goes back to the first page, so the page never stands empty beside a held list.
    void FillRows() override;
    void pageUp() override;
    void pageDown() override;
    void responseNoData() override;
    void reset() override;
    // The header and the rows anew from the engine's list, the page kept: after the page's own
    // list was answered, or when the chart turned to another fund (whose list is not held yet).
    void listAnswered();

protected:
    OpenFundPageGrid(const Rect& frame, ViewBaseController* controller, bool twoLineFirstColumn,
        std::span<const char* const> columnTitles);

    // The size of the engine's list of the page.
    virtual std::size_t listSize() const = 0;
    // The row of entry `index` of that list, its cells filled (`row` has one cell per column).
    virtual void fillRow(ITEM_ROW& row, std::size_t index) const = 0;

private:
    void showPageAt(int start);

    std::span<const char* const> columnTitles_;
    int offsetpos = 0;
};
