/*
 * Shows the engine's large orders as rows of three texts and keeps the list as tall as its rows.
 * An answer marks the cached rows stale, resizes the list and asks for a redraw; drawRect then
 * takes the rows through rows_ and paints only those near the rectangle asked for.
 */
#include "Market/View/Level2ScatterReportView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/CustomClasses/Gdip.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kColumns = 3;

}  // namespace

Level2ScatterReportView::Level2ScatterReportView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
    , rtreal_{0, 0, frame.width, frame.height}
{
    fontsize = kFontSize;
}

void Level2ScatterReportView::responseLevel2Scatter(const void*)
{
    if (!DataEngine::Instance().level2().level2catter)
        return;
    rows_.markStale();
    getRealRect();
    setNeedsDisplay();
}

void Level2ScatterReportView::clearViewData()
{
    DataEngine::Instance().forgetLevel2Scatter();
    rows_.markStale();
    setNeedsDisplay();
}

Rect Level2ScatterReportView::getRealRect()
{
    const Rect old = rtreal_;
    const auto& scatter = DataEngine::Instance().level2().level2catter;
    const std::size_t orders = scatter ? scatter->items.size() : 0;
    // Place and width stay, only the height follows the orders: 12 orders give 300 points, none
    // give 0.
    rtreal_ = Rect{old.x, old.y, old.width, double(kRowHeight) * double(orders)};
    if (rtreal_.size() != old.size() && onviewsize) {
        setFrame(rtreal_);
        onviewsize->onReSize(rtreal_);
    }
    return old;
}

// Only the rows that meet the rectangle asked for are drawn: a long list is drawn a tile at a
// time.
void Level2ScatterReportView::drawRect(const Rect& rect)
{
    // This check must precede rows_.get, because formatRows dereferences the distribution
    // unchecked.
    if (GraphicsContext::current() == nullptr || !DataEngine::Instance().level2().level2catter)
        return;
    const std::vector<Row>& rows = rows_.get(formatRows);
    const Rect rt = rtreal_;
    // Cut to a whole number: a width of 335 gives columns of 111.
    const double d = int(rt.width / kColumns);
    const Gdip::TextStyle style{.bold = true, .fontSize = fontsize, .verticallyCentred = true};
    const auto rowAt = [&](double y) {
        // The clamp keeps both loop bounds within 0 and rows.size(), wherever the rectangle lies.
        return std::clamp<double>(std::floor((y - rt.y) / kRowHeight), 0, double(rows.size()));
    };
    // The extra row height takes in a row cut by the lower edge: for y from 30 to 80 with the list
    // at 0, rows 1 to 3 are drawn.
    const auto last = std::size_t(rowAt(rect.maxY() + kRowHeight));
    for (auto i = std::size_t(rowAt(rect.y)); i < last; ++i) {
        const Row& row = rows[i];
        const double top = rt.y + double(kRowHeight) * double(i);
        Gdip::drawStringInRect2(
            style, row.time, Rect{rt.x, top, d, kRowHeight}, TextAlignment::Left, row.colour);
        Gdip::drawStringInRect2(
            style, row.kind, Rect{rt.x + d, top, d, kRowHeight}, TextAlignment::Left, row.colour);
        Gdip::drawStringInRect2(style, row.volume, Rect{rt.x + 2 * d, top, d, kRowHeight},
            TextAlignment::Right, row.colour);
    }
}

std::vector<Level2ScatterReportView::Row> Level2ScatterReportView::formatRows()
{
    std::vector<Row> rows;
    for (Level2CatterItem& item : DataEngine::Instance().level2().level2catter->items)
        rows.push_back(
            {item.getDateString(), item.getTypeString(), item.getVolString(), item.getTypeColor()});
    return rows;
}
