#include "Market/View/KLineChartView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UITouch.h"
#include "Market/DataProvider/Network/NetworkState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kZoomStep = 15;  // points of spread or pinch per zoom step
constexpr int32_t kWidestCandle = 13;

int32_t heldBars()
{
    const auto& bars = DataEngine::Instance().kline().stk_kline;
    return bars ? static_cast<int32_t>(bars->size()) : 0;
}

float spaceToPoint(Point a, Point b)
{
    const auto dx = static_cast<float>(a.x - b.x);
    const auto dy = static_cast<float>(a.y - b.y);
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

}  // namespace

void KLineChartView::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    GraphicViewBase::touchesBegan(touches, event);
    enableHideCursor = false;
    if (touches.size() == 2)
        originSpace =
            spaceToPoint(touches[0]->locationInView(this), touches[1]->locationInView(this));
    if (touches.size() == 1) {
        startTouchPosition = movebeginTouchPosition = touches.front()->locationInView(this);
        selectAt(startTouchPosition);
    }
}

void KLineChartView::touchesMoved(const UITouchSet& touches, const UIEvent&)
{
    enableHideCursor = false;
    if (touches.size() == 2) {
        const float distance =
            spaceToPoint(touches[0]->locationInView(this), touches[1]->locationInView(this));
        if (originSpace == 0)
            originSpace = distance;
        const float spread = distance - originSpace;
        if (std::abs(spread) < kZoomStep)
            return;
        if (spread > 0)
            zoomInKLine();
        else
            zoomOutKLine();
        originSpace = distance;
    } else if (touches.size() == 1) {
        moveendTouchPosition = touches.front()->locationInView(this);
        selectAt(moveendTouchPosition);
    }
}

void KLineChartView::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    originSpace = 0;
    if (!touches.empty())
        endTouchPosition = touches.front()->locationInView(this);
    autoHideCursor();
}

// The bar at the right edge stays; fewer bars fit.
void KLineChartView::zoomInKLine()
{
    if (m_ksize >= kWidestCandle)
        return;
    isShowCursor(false);
    setWindow(m_offset, m_ksize + 2);
}

// More bars fit: half a screen more than that is wanted held, and the shortfall is asked for
// (unless the history is shorter than a screen). While scrolled back the window moves toward
// the newest bars by the shortfall, so it stays filled until the answer comes.
void KLineChartView::zoomOutKLine()
{
    if (m_ksize <= 1)
        return;
    const int32_t ksize = std::max(m_ksize - 2, 1);
    const int32_t slots =
        KLineWindow::of(0, 0, static_cast<float>(rtKLine_.width), ksize + 2).slots;
    const auto need = static_cast<int32_t>(slots * 1.5 + m_offset);
    const int32_t have = heldBars();
    int32_t offset = m_offset;
    if (!DataEngine::Instance().network().isbusy && need >= have && have >= slots && need > have)
        askOlderForZoom(need - have);
    if (m_offset > 0 && need > have)
        offset = std::max(m_offset - (need - have), 0);
    isShowCursor(false);
    setWindow(offset, ksize);
}

// Back by `AccelerationNum` bars, no further than the oldest held bar fills the pane; older
// bars are asked for while fewer are held than two screens beyond the window. The cursor goes
// to the first shown bar.
void KLineChartView::drawPrevKline()
{
    const int32_t held = heldBars();
    if (!DataEngine::Instance().kline().stk_kline)
        return;
    int32_t offset = m_offset;
    if (window_.drawn + m_offset <= held) {
        const StepBack step{m_offset + 2 * window_.drawn, window_.drawn};
        isShowCursor(false);
        offset += static_cast<int32_t>(AccelerationNum);
        if (!DataEngine::Instance().network().isbusy)
            askOlderForStepBack(step);
    }
    if (offset > 0 && window_.slots + offset > held)
        offset = std::max(offset - (window_.slots + offset - held), 0);
    setWindow(offset, m_ksize);
    m_selpos = calcFirtKline();
    if (m_selpos != -1)
        buiderFloatPanel();
    isShowCursor(m_selpos != -1);
}

// Forward by `AccelerationNum` bars, not past the newest; the cursor goes to the last shown
// bar, also when the chart could not move.
void KLineChartView::drawNextKLine()
{
    if (m_offset > 0) {
        const auto step = static_cast<int32_t>(AccelerationNum);
        const int32_t moved = std::min(step, m_offset);
        setWindow(m_offset - moved, m_ksize);
        if (DataEngine::Instance().kline().stk_kline)
            askNewerSeries(moved);
    }
    m_selpos = calcLastKline();
    if (m_selpos != -1)
        buiderFloatPanel();
    isShowCursor(m_selpos != -1);
}

int32_t KLineChartView::judgeTouchMoveBigSmallOperation()
{
    const auto dy = static_cast<int32_t>(moveendTouchPosition.y - movebeginTouchPosition.y);
    const auto dx = static_cast<int32_t>(moveendTouchPosition.x - movebeginTouchPosition.x);
    const auto rise = static_cast<int32_t>(rtKLine_.height * zoomDragShare());
    const auto drift = static_cast<int32_t>(rtKLine_.width / 6);
    if (std::abs(dy) <= rise || std::abs(dx) > drift)
        return NoDragGesture;
    movebeginTouchPosition = moveendTouchPosition;
    return dy > 0 ? DragZoomOut : DragZoomIn;
}

void KLineChartView::zoomKLine()
{
    const int32_t gesture = judgeTouchMoveBigSmallOperation();
    if (gesture == DragZoomOut)
        zoomOutKLine();
    else if (gesture == DragZoomIn)
        zoomInKLine();
}

int32_t KLineChartView::judgeTouchLeftRightOperation() const
{
    const auto dx = static_cast<int32_t>(endTouchPosition.x - startTouchPosition.x);
    if (std::abs(dx) <= static_cast<int32_t>(rtKLine_.width / 3))
        return NoDragGesture;
    return dx > 0 ? DragRight : DragLeft;
}

// A screen less one bar back while two screens beyond the window are held. Short of that, the
// window still moves back when a whole screen is held behind it, and the shortfall is asked
// for; at the oldest screen the cursor goes.
void KLineChartView::drawPrevPageKline()
{
    const DataEngine& engine = DataEngine::Instance();
    if (!engine.kline().stk_kline || engine.network().isbusy)
        return;
    const int32_t page = window_.slots;
    const int32_t need = m_offset + 2 * page;
    const int32_t held = heldBars();
    if (held >= need) {
        setWindow(m_offset + page - 1, m_ksize);
        return;
    }
    const bool screenBehind = held - m_offset >= page;
    if (!screenBehind)
        m_selpos = -1;
    isShowCursor(false);
    if (!screenBehind) {
        setNeedsDisplay();
        return;
    }
    askOlderForZoom(need - held);
    setWindow(m_offset + page - 1, m_ksize);
}

void KLineChartView::drawNextPageKline()
{
    if (m_offset > 0)
        setWindow(std::max(m_offset - (window_.slots - 1), 0), m_ksize);
    isShowCursor(false);
    setNeedsDisplay();
}

int32_t KLineChartView::olderBarsAllowed(int32_t count)
{
    const auto room = static_cast<int32_t>(KLineState::kMaxHeldBars) - heldBars();
    return std::clamp(count, 0, std::max(room, 0));
}
