/*
 * Shows the moving averages of a single bar as one line of text. The setter stores where the
 * cursor stands and which bars the chart draws; each draw turns that into a record of the engine's
 * averages and leaves the strip empty when there is none.
 */
#include "Market/View/CustomTextInfoView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/Tech/CMA.h"
#include "Market/View/AverageLines.h"

#include <algorithm>

namespace {

// The texts start this far in from the strip's left edge.
constexpr double kTextInset = 10;

}  // namespace

CustomTextInfoView::CustomTextInfoView(const Rect& frame)
    : UIView(frame)
{
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
}

void CustomTextInfoView::setIndexValue(int32_t index, int32_t offset, int32_t drawn)
{
    mIndex = index;
    m_offset = offset;
    m_canlen = drawn;
}

void CustomTextInfoView::drawRect(const Rect& rect)
{
    UIView::drawRect(rect);
    drawDataInfo(bounds(), mIndex);
}

// A cursor on a bar outside the records shows nothing rather than a neighbour's values.
void CustomTextInfoView::drawDataInfo(const Rect& rect, int32_t index) const
{
    const auto& ma = DataEngine::Instance().kline().m_ma;
    if (!ma || ma->m_maValue().empty())
        return;
    const auto held = static_cast<int32_t>(ma->m_maValue().size());
    const int32_t shown = index == -1 ? held - 1 : index;
    int32_t record = shown;
    if (m_canlen < held) {
        // First record of the drawn window: 100 held, an offset of 10 and 40 drawn give 50, so
        // cursor 5 reads record 55. Without a cursor the sum is 149, which the clamp brings back
        // to 99, the newest.
        const int32_t first = held - m_offset - m_canlen;
        if (index != -1 && (first + index < 0 || first + index >= held))
            return;
        record = std::clamp(first + shown, 0, held - 1);
    } else if (shown >= held || shown < 0) {
        return;
    }
    const auto cell = static_cast<int32_t>(rect.width / 4);
    drawAverageLegend(ma->m_maValue()[static_cast<size_t>(record)], {rect.x + kTextInset, rect.y},
        cell, rect.height, fontsize);
}
