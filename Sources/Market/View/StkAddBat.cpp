/*
 * Maps a touch to a row by dividing by the uniform row height, and makes that row current before
 * the base table handles the touch.
 */
#include "Market/View/StkAddBat.h"

#include "UIKit/UIEvent.h"
#include "UIKit/UITouch.h"

int32_t StkAddBat::caclCurSel(Point point) const
{
    const double footer = tableFooterView() != nullptr ? tableFooterView()->frame().height : 0;
    const Rect rows{0, 0, bounds().width, contentSize().height - footer};
    if (!rows.contains(point) || rowHeight() <= 0)
        return -1;
    // With rows 44 high, y = 100 gives row 2.
    return static_cast<int32_t>(point.y / rowHeight());
}

void StkAddBat::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    if (event.allTouches().size() == 1) {
        touchPoint_ = touches.front()->locationInView(this);
        const int32_t row = caclCurSel(touchPoint_);
        // Rows here count from 0 while setCurPos counts from 1, hence the + 1.
        if (row != -1 && row != getCurPos()) {
            setCurPos(row + 1);
            deselectRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), true);
        }
    }
    UITableView::touchesBegan(touches, event);
}
