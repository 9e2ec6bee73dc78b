/*
 * Draws a ruled table and keeps the row picked by a tap. drawRect stores the subclass's rectangle
 * in rtreal_, then paints the grid, the header, the highlight and the data in that order, so the
 * row texts lie over the highlight. touchesEnded turns a point into selindex and asks for a
 * redraw, which moves the highlight.
 */
#include "Market/CustomClasses/ScrollListView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "UIKit/UITouch.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <cmath>

namespace {

UIColor named(const char* name, UIColor fallback)
{
    return ColorConstant::Instance().getColorWith(name).value_or(fallback);
}

}  // namespace

ScrollListView::ScrollListView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
}

int ScrollListView::getRowHeight() const
{
    return StandardFonts::GetSysFontHeight();
}

void ScrollListView::onclicked()
{
    if (ViewOperation* operation = m_operation.get()) {
        operation->onClicked(this, nullptr);
    }
}

int ScrollListView::caclCurSel(Point point) const
{
    const int rh = getRowHeight();
    if (point.y <= rh || rh <= 0) {
        return -1;
    }
    // The header's height is taken off first: with rows 20 high, y = 45 gives 25 / 20, which is
    // row 1.
    return int(std::trunc(float(point.y - rh) / float(rh)));
}

int ScrollListView::rowAt(Point point) const
{
    const int row = caclCurSel(point);
    return row < getDataCount() ? row : -1;
}

void ScrollListView::resizeTo(const Rect& rect)
{
    // Only the size is compared, so a mere change of position does nothing. Without a listener the
    // frame is left alone as well.
    if (rect.width == rtreal_.width && rect.height == rtreal_.height) {
        return;
    }
    ScrollViewSizeInterface* listener = onviewsize.get();
    if (listener == nullptr) {
        return;
    }
    setFrame(rect);
    listener->onReSize(rect);
}

void ScrollListView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    if (isnodata) {
        Rect first = getRealRect();
        first.height = getRowHeight();
        drawnoDatatext(context, first);
        return;
    }
    if (getData() == nullptr || getDataCount() < 1) {
        return;
    }
    const Rect r = getRealRect();
    // Must come before drawCursor, which places the highlight by rtreal_.
    setRtreal(r);
    drawAsix(context, r);
    drawHeadr(context, r);
    drawCursor(context);
    drawData(context, r);
}

// Solid lines above the header, under it and under the last row; dashed between the rows.
void ScrollListView::drawAsix(GraphicsContext* context, const Rect& rt)
{
    const UIColor border = named("clrBorder", UIColor::white());
    const double rh = getRowHeight();
    // The header counts as a row: three data rows give n = 4 and five horizontal lines.
    const int n = getDataCount() + 1;
    for (int i = 0; i <= n; ++i) {
        const double y = i == n ? rt.y + rh * i : rt.y + rh * i + 1;
        const Point line[2] = {{rt.x, y}, {rt.x + rt.width, y}};
        if (i <= 1 || i == n) {
            Gdip::drawLine(context, line, 2, border, 1.0f);
        } else {
            Gdip::drawDashLine(context, line, 2, border, 1.0f);
        }
    }
    // Column widths are whole numbers and the last column takes the remainder: 320 wide with 6
    // columns gives 53 each, the last line standing at 319.
    const int cw = colcount > 0 ? int((rt.width - 2) / colcount) : 0;
    for (int j = 0; j <= colcount; ++j) {
        const double x = j == colcount ? rt.x + rt.width - 1 : rt.x + j * cw;
        const Point line[2] = {{x, rt.y}, {x, rt.y + rh * n}};
        Gdip::drawLine(context, line, 2, border, 1.0f);
    }
}

void ScrollListView::drawCursor(GraphicsContext* context)
{
    if (selindex == -1) {
        return;
    }
    const double rh = getRowHeight();
    // One unit is left free at the top and bottom so that the row's ruled lines stay visible.
    Gdip::fillRect(context, {rtreal_.x, rtreal_.y + rh + selindex * rh + 1, rtreal_.width, rh - 2},
        named("clrBkSel", UIColor::white()));
}

void ScrollListView::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    if (touches.empty()) {
        return;
    }
    selindex = rowAt(touches.front()->locationInView(this));
    setNeedsDisplay();
}
