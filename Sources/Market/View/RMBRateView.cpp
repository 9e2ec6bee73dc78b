/*
 * Draws the engine's current rates as a two-column table and keeps the view as tall as that table.
 * A rate answer arrives in responseRMBRate, which resizes first and then asks for a redraw;
 * drawRect later lays out the header and the rows from the same getRealRect. No rate is cached
 * here: row count, height and cell texts are read from the engine's list at each use.
 */
#include "Market/View/RMBRateView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateState.h"
#include "Market/DataProvider/RMBRateItem.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"

namespace {

constexpr Gdip::TextStyle kCellText{.bold = true, .fontSize = 20, .verticallyCentred = true};

const auto& rates()
{
    return DataEngine::Instance().rmbRates().rmbratelist;
}

UIColor named(const char* name)
{
    return ColorConstant::Instance().getColorWith(name).value_or(UIColor::white());
}

}  // namespace

RMBRateView::RMBRateView(const Rect& frame, ViewBaseController* controller)
    : ScrollListView(frame, controller)
{
    colcount = 2;
}

int RMBRateView::getDataCount() const
{
    return int(rates().size());
}

// With 3 rates the height is (3 + 1) * 40 = 160; with none, the header's 40 points remain although
// drawRect then paints nothing.
Rect RMBRateView::getRealRect() const
{
    return {0, 0, kWidth, double((getDataCount() + 1) * getRowHeight())};
}

void RMBRateView::fitToRates()
{
    const Rect table = getRealRect();
    // An unchanged table stops here, so the scroll view is told only when the frame really
    // changes.
    if (frame() == table)
        return;
    setFrame(table);
    if (ScrollViewSizeInterface* container = sizeListener())
        container->onReSize(table);
}

void RMBRateView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr || rates().empty())
        return;
    const Rect r = getRealRect();
    setRtreal(r);
    drawHeadr(context, r);
    drawData(context, r);
}

void RMBRateView::drawHeadr(GraphicsContext* context, const Rect& rt)
{
    const double column = double(int(rt.width / colcount));
    const UIColor title = named("clrListTitleText");
    Gdip::drawStringInRect2(
        kCellText, "名 称", {rt.x, rt.y, column, double(kRowHeight)}, TextAlignment::Left, title);
    Gdip::drawStringInRect2(kCellText, "汇率数值",
        {rt.x + column, rt.y, column, double(kRowHeight)}, TextAlignment::Left, title);
    const Point line[2] = {{rt.x, rt.y + kRowHeight}, {rt.x + rt.width, rt.y + kRowHeight}};
    Gdip::drawLine(context, line, 2, named("clrListTitle"), 1.0f);
}

void RMBRateView::drawData(GraphicsContext*, const Rect& rt)
{
    const double column = double(int(rt.width / colcount));
    for (std::size_t i = 0; i < rates().size(); ++i) {
        RMBRateItem& rate = *rates()[i];
        // The header takes the first 40 points, so rate 0 starts at rt.y + 40 and rate 2 at rt.y +
        // 120.
        const double top = rt.y + kRowHeight + double(i) * kRowHeight;
        Gdip::drawStringInRect2(kCellText, rate.getNameString(),
            {rt.x, top, column, double(kRowHeight)}, TextAlignment::Left, rate.getNameColor());
        Gdip::drawStringInRect2(kCellText, rate.getValueString(),
            {rt.x + column, top, column, double(kRowHeight)}, TextAlignment::Left,
            rate.getValueColor());
    }
}

void RMBRateView::responseRMBRate(const void*)
{
    fitToRates();
    setNeedsDisplay();
}
