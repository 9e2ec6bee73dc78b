/*
 * Turns pages when the rows are pulled past an edge. Each scroll updates the indicators and lets
 * the page state fix the offset; the end of a drag picks the state and asks for the next or
 * previous page through requestListData. That state lasts until a layout of the body, the end of
 * the movement, a reset or another drag changes it. Page starts come from m_pos and m_stockcount,
 * which are only read here.
 */
#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include <algorithm>

// Pages of the previous and next indicator step by kIndicatorStep rows whatever the page size;
// past the last page the list wraps to the first, before the first to the last.
int ScrollTableListViewBase::calcStartPos(bool top) const
{
    if (top) {
        const int start = m_pos - kIndicatorStep;
        if (start >= 0) {
            return start;
        }
        // Before the first row comes the last, perhaps partial page: 45 rows give 45 % 20 = 5 and
        // start 40, 40 rows give start 20. An empty list gives -20, raised to 0.
        const int rest = m_stockcount % kIndicatorStep;
        return std::max(0, rest != 0 ? m_stockcount - rest : m_stockcount - kIndicatorStep);
    }
    const int start = m_pos + kIndicatorStep;
    return start < m_stockcount ? start : 0;
}

int ScrollTableListViewBase::calcEndPos(bool top) const
{
    // The last page may be short: from start 40 of 45 rows the end is 45, not 60.
    return std::min(calcStartPos(top) + kIndicatorStep, m_stockcount);
}

int ScrollTableListViewBase::previousPageStart(int pos, int page, int count)
{
    const int start = pos - page;
    // A page of 0 or less returns here, before it could be the divisor below.
    if (start >= 0 || page <= 0) {
        return start;
    }
    const int rest = count % page;
    return std::max(0, rest != 0 ? count - rest : count - page);
}

int ScrollTableListViewBase::nextPageStart(int pos, int page, int count)
{
    const int start = pos + page;
    return start < count ? start : 0;
}

void ScrollTableListViewBase::pageUp()
{
    const int page = getCanShowRowCount();
    requestListData(m_row, m_typeid, m_direct, previousPageStart(m_pos, page, m_stockcount), page);
}

void ScrollTableListViewBase::pageDown()
{
    const int page = getCanShowRowCount();
    requestListData(m_row, m_typeid, m_direct, nextPageStart(m_pos, page, m_stockcount), page);
}

void ScrollTableListViewBase::layoutIndicators(int height)
{
    const double width = rtList.width;
    // A list that fits on one page hides both indicators, and scrollViewDidEndDragging turns no
    // page while they are hidden.
    const bool paged = m_stockcount > getCanShowRowCount();
    for (const bool top : {true, false}) {
        ListViewAnimation& indicator = top ? *m_topLVA : *m_bottomLVA;
        indicator.setHidden(!paged);
        indicator.setFrame(
            {0, top ? -double(kPullDistance) : double(height), width, double(kPullDistance)});
        if (paged) {
            indicator.setStartPos(calcStartPos(top));
            indicator.setEndPos(calcEndPos(top));
            indicator.setTotalCount(m_stockcount);
            indicator.endRefreshAction(top);
        }
    }
}

void ScrollTableListViewBase::reCalcAnimationPos(const Rect& rect)
{
    for (ListViewAnimation* indicator : {m_topLVA.get(), m_bottomLVA.get()}) {
        const Rect own = indicator->getRtScroll();
        indicator->setRtScroll({own.x, own.y, rect.width, rect.height});
        indicator->resizeContentsView();
    }
}

bool ScrollTableListViewBase::isPulledPastBottom() const
{
    const double oy = m_LScrollV->contentOffset().y;
    // With content 800 high in a frame of 400 the offset must exceed 444. Exactly 444 is where
    // holdRows keeps the rows and does not count as pulled.
    return oy > m_LScrollV->contentSize().height + kPullDistance - m_LScrollV->frame().height;
}

bool ScrollTableListViewBase::isPulledPastTop() const
{
    return m_LScrollV->contentOffset().y < -kPullDistance;
}

void ScrollTableListViewBase::showPullState()
{
    struct Edge {
        ListViewAnimation& indicator;
        bool top;
        bool pulled;
        FlipPage loading;
    };
    for (const Edge& edge : {Edge{*m_bottomLVA, false, isPulledPastBottom(), FlipPage::LoadingNext},
             Edge{*m_topLVA, true, isPulledPastTop(), FlipPage::LoadingPrevious}}) {
        if (edge.pulled) {
            edge.indicator.changArrowAnimate(edge.top, true);
            if (m_FlipPageType == edge.loading) {
                edge.indicator.setTopLabelTxt("正在下载数据...");
            }
        } else if (m_FlipPageType != edge.loading) {
            // Rows held at the edge are not past it, so without the check of the state the arrow
            // would be reset during loading.
            edge.indicator.resetArrowAnimate(edge.top, true);
        }
    }
}

void ScrollTableListViewBase::holdRows()
{
    const double bottomHold =
        m_LScrollV->contentSize().height + kPullDistance - m_LScrollV->frame().height;
    switch (m_FlipPageType) {
    case FlipPage::LoadingNext: m_LScrollV->setContentOffset({0, bottomHold}); break;
    case FlipPage::LoadingPrevious:
        m_LScrollV->setContentOffset({0, -double(kPullDistance)});
        break;
    case FlipPage::Arrived: m_LScrollV->setContentOffset({0, 0}); break;
    case FlipPage::Idle: break;
    }
}

void ScrollTableListViewBase::scrollViewDidEndDragging(UIScrollView& scrollView, bool)
{
    // The header strip and the value scroller report here too, but only the outer scroller turns
    // pages.
    if (&scrollView != m_LScrollV.get()) {
        return;
    }
    // The state goes first, so the offset set below is the one it holds.
    if (isPulledPastBottom() && !m_bottomLVA->isHidden()) {
        m_FlipPageType = FlipPage::LoadingNext;
        holdRows();
        m_bottomLVA->startRefreshAction();
        pageDown();
    } else if (isPulledPastTop() && !m_topLVA->isHidden()) {
        m_FlipPageType = FlipPage::LoadingPrevious;
        holdRows();
        m_topLVA->startRefreshAction();
        pageUp();
    } else {
        m_FlipPageType = FlipPage::Idle;
    }
}

void ScrollTableListViewBase::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    if (&scrollView != m_LScrollV.get()) {
        return;
    }
    // The rows are held once more before the state becomes Idle, because holdRows sets no offset
    // in Idle.
    holdRows();
    if (m_FlipPageType == FlipPage::Arrived) {
        m_FlipPageType = FlipPage::Idle;
    }
}
