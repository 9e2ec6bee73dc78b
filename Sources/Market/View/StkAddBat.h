#pragma once

#include "UIKit/UITableView.h"

#include <cstdint>

// The own-stock editor's table. It keeps its current row, counted from 1: a finger that comes
// down on another row makes that row current and clears its selection; the editor moves the
// current row along with deletes and moves.
class StkAddBat : public UITableView {
public:
    using UITableView::UITableView;

    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;

    // The row under a point of the table's content, or -1 off the rows (the footer is none).
    int32_t caclCurSel(Point point) const;
    // The current row counted from 1; getCurPos gives it from 0, or -1 for none.
    void setCurPos(int32_t rowNumber) { nRowNo = rowNumber; }
    int32_t getCurPos() const { return nRowNo > 0 ? nRowNo - 1 : -1; }
    Point touchPoint() const { return touchPoint_; }

private:
    int32_t nRowNo = 1;
    Point touchPoint_;
};
