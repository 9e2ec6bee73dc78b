#pragma once

#include "UIKit/UIView.h"

#include <cstdint>

// The strip over a landscape K-line chart: the four moving averages of the bar under the
// cursor, or of the newest bar, in large type. The chart tells it where the cursor is and which
// bars it draws, then asks it to redraw.
class CustomTextInfoView : public UIView {
public:
    explicit CustomTextInfoView(const Rect& frame);

    // The cursor's position among the drawn bars (-1 for none), the chart's offset from the
    // newest bar and its count of drawn bars. Does not redraw.
    void setIndexValue(int32_t index, int32_t offset, int32_t drawn);

    void drawRect(const Rect& rect) override;

    int32_t index() const { return mIndex; }

private:
    void drawDataInfo(const Rect& rect, int32_t index) const;

    int32_t mIndex = -1;
    int32_t m_offset = 0;
    int32_t m_canlen = 0;
    int32_t fontsize = 15;
};
