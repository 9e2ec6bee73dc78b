#pragma once

#include "Market/CustomClasses/FieldWidthListView.h"

// The list grid of the trade screens: the quote grid's rows, picks and page pulls under a
// header whose columns take their own widths, on the trade screens' grey, its rows shaded
// light and dark in turn and no separator strip over the first. It has no owning market screen
// and does not hear the quote engine, so it shows no commentary and sends nothing; the trade
// screens fill no rows.
class WTScrollTableListView : public FieldWidthListView {
public:
    explicit WTScrollTableListView(const Rect& frame);

    UIColor rowColour(int row) const override;
    bool hasFirstRowSeparator() const override { return false; }
};
