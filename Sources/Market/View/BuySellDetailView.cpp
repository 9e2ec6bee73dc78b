/*
 * Draws the held ticks as time, price and volume columns under a header, and keeps a page position
 * that swipes and answers change. drawRect stores the bounds first, since the row height, the
 * number of rows that fit and the swipe threshold all come from that rectangle. The outline and
 * titles are drawn in any case, the ticks only when holdsTicks accepts the engine's page. A swipe
 * is judged when the touch ends, from the two stored positions.
 */
#include "Market/View/BuySellDetailView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "UIKit/UITouch.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int kFontSize = 14;
constexpr double kTimeWidth = 40;

// The page of ticks held, when it is the shown security's.
bool holdsTicks()
{
    const DataEngine& engine = DataEngine::Instance();
    // The owner check keeps a page fetched for one security from being listed under another after
    // the shown code changes.
    return engine.security().securitystaticlist && engine.ticks().securitymindatalist &&
        engine.ticks().pageOwner.isOf(engine.security().stk_code);
}

}  // namespace

BuySellDetailView::BuySellDetailView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kFontSize;
}

int BuySellDetailView::getheadHeight() const
{
    return StandardFonts::GetSysFontHeight() + 2;
}

double BuySellDetailView::getRowHeight2() const
{
    // The header is taken off before dividing: a height of 258 with a header of 18 leaves 240, or
    // 20 for each of the twelve rows.
    return float((rtclient.height - getheadHeight()) / kRows);
}

int BuySellDetailView::calcCanDrawCount(const Rect& rect) const
{
    const double rowHeight = getRowHeight2();
    // A view no taller than its header has no positive row height; it fits no rows, and the
    // division is avoided.
    return rowHeight > 0 ? int((rect.height - getheadHeight()) / rowHeight) : 0;
}

void BuySellDetailView::drawRect(const Rect&)
{
    rtclient = bounds();
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    drawAsix(context, rtclient);
    if (holdsTicks()) {
        drawReport(rtclient);
    }
}

void BuySellDetailView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    const UIColor border = RecordFormat::namedColor("clrBorder");
    const int hh = getheadHeight();
    Gdip::drawRect(context, Rect{rt.x, rt.y + 1, rt.width - 1, rt.height - 1}, border);
    const Point line[2] = {{rt.x, rt.y + hh}, {rt.x + rt.width, rt.y + hh}};
    Gdip::drawLine(context, line, 2, border, 1.0f);
    constexpr std::array<const char*, 3> kTitles{"时", "价", "量"};
    // Half the header height serves as the left margin. The titles step by thirds of the width,
    // while drawReport sets its columns from kTimeWidth, so the two layouts are separate and must
    // be adjusted separately.
    Rect cell{rt.x + hh / 2, rt.y, rt.width / 3, double(hh)};
    for (const char* title : kTitles) {
        Gdip::drawStringInRect2({.bold = true, .fontSize = fontsize, .verticallyCentred = true},
            title, cell, TextAlignment::Left, RecordFormat::namedColor("clrWhiteText"));
        cell.x += rt.width / 3;
    }
}

void BuySellDetailView::drawReport(const Rect& rt) const
{
    const DataEngine& engine = DataEngine::Instance();
    const auto& ticks = engine.ticks().pricevolumeList;
    // The answer's count and the ticks read may disagree on a short answer: show what is held.
    const int held = std::clamp(engine.ticks().pvl.total, 0, int(ticks.size()));
    const int fit = calcCanDrawCount(rtclient);
    // Skips the front of a page that is too long, so its last tick lands in the bottom row: 20
    // held with room for 12 starts at index 8. A shorter page starts at 0 and fills from the top.
    const int start = fit < held ? held - fit : 0;
    const int rows = std::min(held, fit);
    const double r = getRowHeight2();
    // With a width of 121, c is (121 - 40 - 1) / 2 = 40: the price cell spans 38 to 87 and the
    // volume cell 85 to 118. The cells overlap by 2, with the price aligned left and the volume
    // aligned right.
    const double c = int((rt.width - kTimeWidth - 1) / 2);
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    for (int i = 0; i < rows; ++i) {
        const auto& tick = ticks[std::size_t(start + i)];
        if (!tick) {
            // An empty slot leaves its row blank; later ticks keep their places because the top is
            // computed from i.
            continue;
        }
        const double top = rt.y + getheadHeight() + i * r;
        Gdip::drawStringInRect2(style, tick->getTimeExString(), Rect{rt.x, top, kTimeWidth, r},
            TextAlignment::Left, tick->getTimeExColor());
        Gdip::drawStringInRect2(style, tick->getPriceExString(), Rect{rt.x + 38, top, c + 9, r},
            TextAlignment::Left, tick->getPriceExColor());
        Gdip::drawStringInRect2(style, tick->getVolumeString(), Rect{rt.x + 45 + c, top, c - 7, r},
            TextAlignment::Right, tick->getVolumeExColor());
    }
}

void BuySellDetailView::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    ViewBase::touchesBegan(touches, event);
    if (touches.size() == 1) {
        startTouchPosition = touches.front()->locationInView(this);
    }
}

void BuySellDetailView::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    if (touches.size() != 1) {
        return;
    }
    endTouchPosition = touches.front()->locationInView(this);
    switch (judgeTouchUpDownOperation()) {
    case Swipe::Down: pos += calcCanDrawCount(rtclient); break;
    case Swipe::Up: pos -= calcCanDrawCount(rtclient); break;
    case Swipe::None: break;
    }
}

BuySellDetailView::Swipe BuySellDetailView::judgeTouchUpDownOperation() const
{
    const int threshold = int(rtclient.height / 10);
    const int dy = int(endTouchPosition.y - startTouchPosition.y);
    // For a height of 255 the threshold is 25: a move of 25 is no swipe, one of 26 is. Moving
    // towards a larger y counts as Down.
    if (std::abs(dy) <= threshold) {
        return Swipe::None;
    }
    return dy > 0 ? Swipe::Down : Swipe::Up;
}

void BuySellDetailView::responseSecurityMin(const void*)
{
    if (holdsTicks()) {
        // The answer's position replaces whatever the swipes had made of it; without a page for
        // the shown security, both position and picture are left alone.
        pos = DataEngine::Instance().ticks().securitymindatalist->pos;
        setNeedsDisplay();
    }
}

void BuySellDetailView::clearViewData()
{
    DataEngine& engine = DataEngine::Instance();
    engine.forgetShown(
        {DataEngine::ShownRecord::TickPagePosition, DataEngine::ShownRecord::TickPage});
    setNeedsDisplay();
}
