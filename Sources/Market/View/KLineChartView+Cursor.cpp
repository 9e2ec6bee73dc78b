/*
 * Keeps the chart's cursor: turns a touch point into a selected slot and shows that bar through
 * the cross, the float panel and the two strips. The shared state is m_selpos, a slot counted from
 * the first drawn bar, with -1 for no selection; selectedBar turns it into an index of the held
 * series. A selection passes from selectAt to isShowCursor, which settles the panel's visibility
 * and then calls cursorMoved to refresh the views. That order matters, since the cross and the
 * strips read whether the panel is hidden.
 */
#include "Market/View/KLineChartView.h"

#include "Market/View/CursorAutoHide.h"
#include "Market/CustomClasses/FloatPanel.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/View/ChartCrossView.h"
#include "Market/View/ChartStripView.h"
#include "Util/Util.h"

// The price pane's columns over both panes; a window scrolled back to the oldest bars has its
// empty slots at the left, which select nothing.
int32_t KLineChartView::caclCurSel(Point point) const
{
    const Rect hit{rtKLine_.x, rtKLine_.y, rtKLine_.width, rtKLine_.height + rtTech_.height};
    if (!hit.contains(point))
        return -1;
    // With a pitch of 10 and the pane starting at 50, x = 87 gives column 3, and two empty slots
    // make that slot 1. At x = 65 the column is 1 and the slot -1, so nothing is selected.
    const auto column = static_cast<int32_t>(
        static_cast<float>(point.x - rtKLine_.x) / static_cast<float>(m_kItemWidth));
    const int32_t slot = column - window_.emptySlots;
    return slot >= 0 && slot < window_.drawn ? slot : -1;
}

std::optional<size_t> KLineChartView::selectedBar() const
{
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    const int32_t index = window_.first + m_selpos;
    if (m_selpos == -1 || !bars || index < 0 || index >= static_cast<int32_t>(bars->size()))
        return std::nullopt;
    return static_cast<size_t>(index);
}

void KLineChartView::selectAt(Point point)
{
    m_selpos = caclCurSel(point);
    const bool hit = m_selpos != -1;
    if (hit)
        buiderFloatPanel();
    isShowCursor(hit);
    // The argument is true after a hit and false after a miss; hideCursor passes false as well.
    if (KlineViewOperation* owner = operation())
        owner->hideKlineViewCursor(hit);
}

void KLineChartView::isShowCursor(bool show)
{
    if (m_floatpanel)
        m_floatpanel->setHidden(!show || m_selpos >= window_.drawn);
    if (!show && !keepsSelectionWhenHidden())
        m_selpos = -1;
    cursorMoved();
}

// With 100 bars held and an offset of 20 the slot must be below 80. A selection with no series
// held counts as true.
bool KLineChartView::getFloatPannelStatus() const
{
    if (m_selpos == -1)
        return false;
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    return !bars || m_selpos < static_cast<int32_t>(bars->size()) - m_offset;
}

Rect KLineChartView::floatPanelFrame() const
{
    return {rtLeftText_.x, rtLeftText_.y, rtLeftText_.width, rtKLine_.height + 1};
}

// Made once, for the kind of the security then shown, and kept for the chart's life.
void KLineChartView::buiderFloatPanel()
{
    if (!hasFloatPanel(floatPanelKind()))
        return;
    if (m_floatpanel) {
        m_floatpanel->setHidden(false);
        return;
    }
    m_floatpanel = std::make_shared<FloatPanelEx>(floatPanelFrame());
    // Rows start with a title and an empty value; modifyFloatPanelValue fills them when
    // cursorMoved runs.
    for (const char* title : floatPanelTitles())
        m_floatpanel->addFLoatItem(
            std::make_shared<FloatItem>(FloatItem{title, "", UIColor::white()}));
    addSubview(m_floatpanel);
}

void KLineChartView::modifyFloatPanelValue()
{
    const std::optional<size_t> bar = selectedBar();
    if (!m_floatpanel || !bar || !hasFloatPanel(floatPanelKind()))
        return;
    fillFloatPanel(*m_floatpanel, *bar);
}

void KLineChartView::autoHideCursor()
{
    // Touches that begin or move clear this flag, so a callback arriving during such a touch ends
    // at hideCursor's first test.
    enableHideCursor = true;
    CursorAutoHide::arm(lifetime(), [this] { hideCursor(); });
}

// Only a shown panel is hidden: the cross of a security without a panel stays until a touch
// selects nothing.
void KLineChartView::hideCursor()
{
    if (!enableHideCursor || !m_floatpanel || m_floatpanel->isHidden())
        return;
    // Cleared here because isShowCursor(false) leaves the slot alone when keepsSelectionWhenHidden
    // is true.
    m_selpos = -1;
    isShowCursor(false);
    if (KlineViewOperation* owner = operation())
        owner->hideKlineViewCursor(false);
    enableHideCursor = false;
}

void KLineChartView::cursorMoved()
{
    updateCross();
    modifyFloatPanelValue();
    topStripChanged();
    bottomStripChanged();
    if (drawsSelection())
        setNeedsDisplay();
}

void KLineChartView::topStripChanged()
{
    if (topStrip_)
        topStrip_->textsChanged();
}

void KLineChartView::bottomStripChanged()
{
    if (bottomStrip_)
        bottomStrip_->textsChanged();
}

// Through the middle of the selected bar's pitch, down both panes, and across them at the
// bar's close.
void KLineChartView::updateCross()
{
    if (!crossView_)
        return;
    const std::optional<size_t> bar = selectedBar();
    const bool panelHidden = m_floatpanel && m_floatpanel->isHidden();
    if (!bar || panelHidden) {
        crossView_->setSegments({});
        return;
    }
    const KLineItem& item = (*DataEngine::Instance().kline().stk_kline)[*bar];
    const Rect panes{rtKLine_.x, rtKLine_.y, rtKLine_.width, rtKLine_.height + rtTech_.height};
    // The reverse of caclCurSel: slot 1 after two empty slots is column 3, and with a pitch of 10
    // from 50 the line stands at 50 + 30 + 5 = 85.
    const int32_t column = window_.emptySlots + m_selpos;
    const auto x = static_cast<int32_t>(rtKLine_.x + m_kItemWidth * column + m_kItemWidth * 0.5);
    const auto y = static_cast<int32_t>(Util::mappingAsixYValue(static_cast<float>(maxpricevalue),
        static_cast<float>(minpricevalue), static_cast<float>(pricesOf(item).close),
        static_cast<float>(rtKLine_.y), static_cast<float>(rtKLine_.y + rtKLine_.height)));
    crossView_->setSegments({
        {{static_cast<double>(x), panes.y}, {static_cast<double>(x), panes.y + panes.height}},
        {{panes.x, static_cast<double>(y)}, {panes.x + panes.width, static_cast<double>(y)}},
    });
}
